/*
 * Keeps one process-wide pointer to an installed backend, which it does not own, and falls back to
 * the platform's default while it is null.
 */
#include "backend.h"
#include "clock.h"

namespace forms {

namespace {

Backend *&installed()
{
    static Backend *backend = nullptr;
    return backend;
}

} // namespace

Backend::~Backend() = default;

const Clock &Backend::clock() const
{
    return steadyClock();
}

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
