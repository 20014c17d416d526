#ifndef RAISEDERROR_H
#define RAISEDERROR_H

#include "forms/runtimeerror.h"

#include <optional>

// The code of the run-time error that a computation raises, or none.
template <class F>
std::optional<forms::ErrorCode> raisedError(F &&compute)
{
    try {
        compute();
    } catch (const forms::RuntimeError &error) {
        return error.code();
    }
    return std::nullopt;
}

#endif
