#include "backend.h"

namespace forms {

namespace {

Backend *&installed()
{
    static Backend *backend = nullptr;
    return backend;
}

} // namespace

Backend::~Backend() = default;

Backend &backend()
{
    Backend *chosen = installed();
    return chosen ? *chosen : platform::defaultBackend();
}

void setBackend(Backend *backend)
{
    installed() = backend;
}

} // namespace forms
