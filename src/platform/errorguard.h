#pragma once

#include "runtimeerror.h"

#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace ionora {

// Reports a run-time failure and ends the program: a message box naming the failure
// and the file, the same line on standard error, then exit with a non-zero status.
// Tests replace the final step so that they can look at what was reported.
class ErrorReport {
public:
    using Ender = std::function<void(const RuntimeError&)>;

    [[noreturn]] static void endProgram(const RuntimeError& error);
    static void report(const RuntimeError& error);
    static Ender setEnder(Ender ender);

    // An allocation that failed, reported as the run-time failure it is rather than
    // ending the program with no word.
    static RuntimeError outOfMemory();
};

// The handler, named in a way that depends on the signal's arguments, so that a call
// that leaves them out is compiled only for the signals it is used with.
template <typename... Args, typename Handler> const Handler& ignoring(const Handler& handler)
{
    return handler;
}

// The one place where run-time failures are caught: wraps a window event handler or
// a window load so that a failure inside it is reported and the program ends.
template <typename Handler> auto guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) {
        try {
            // A handler may ignore what the signal carries (a button's checked state).
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                ignoring<decltype(args)...>(handler)();
        } catch (const RuntimeError& error) {
            ErrorReport::report(error);
        } catch (const std::bad_alloc&) {
            ErrorReport::report(ErrorReport::outOfMemory());
        }
    };
}

// Runs one piece of work (a load at start-up) under the same guard.
template <typename Work> bool runGuarded(Work&& work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const RuntimeError& error) {
        ErrorReport::report(error);
        return false;
    } catch (const std::bad_alloc&) {
        ErrorReport::report(ErrorReport::outOfMemory());
        return false;
    }
}

} // namespace ionora
