#pragma once
// Nothing leaves an exported function as a C++ exception: a host written in C, or calling
// through a foreign-function interface, cannot catch one, and its whole process would end.

namespace ovra::api {

/// Runs `body` and returns its result, or `failure` when it throws.
template <typename Result, typename Body>
Result Guarded(Result failure, Body&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

}  // namespace ovra::api
