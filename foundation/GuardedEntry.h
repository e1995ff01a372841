// The failure rule of every function the host (or its GDL extension) calls: no exception
// leaves the add-on. An exception of the body is logged as "where: what" and the entry
// answers its failure value, for host calls the general error.
#pragma once

#include <exception>
#include <utility>

#include "foundation/ErrorLog.h"
#include "platform/host/AddOnInterface.h"

namespace tutil {

// The body's answer, or `failure` when the body threw.
template <class R, class F>
R GuardedEntry(const char* where, R failure, F&& body) noexcept
{
    try {
        return std::forward<F>(body)();
    } catch (const std::exception& error) {
        LogError(where, error.what());
    } catch (...) {
        LogError(where, "unknown exception");
    }
    return failure;
}

// For entries answering the host's error codes: APIERR_GENERAL when the body threw.
template <class F>
GSErrCode GuardedEntry(const char* where, F&& body) noexcept
{
    return GuardedEntry<GSErrCode>(where, APIERR_GENERAL, std::forward<F>(body));
}

}  // namespace tutil
