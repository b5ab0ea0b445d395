#pragma once

#include "platform/runtime/RuntimeError.h"

// The number of the RuntimeError that `call` raises, 0 when it raises none.
template <class Call> int errorNumberOf(Call&& call)
{
    try {
        call();
    } catch (const vesk::RuntimeError& error) {
        return error.number();
    }
    return 0;
}
