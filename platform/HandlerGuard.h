#pragma once

#include <exception>
#include <string_view>

// Reports an exception that escaped one of our handlers in the standard error box and returns
// once the box is closed.
void ReportHandlerException(std::string_view utf8Message);

// Runs one of our event handlers. Debian's Qt is built without exception support, so no
// exception may unwind through Qt's frames: every place that calls a handler goes through here,
// where an escaping exception is reported and the event loop goes on.
template <class Handler> void RunGuarded(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& error) {
        ReportHandlerException(error.what());
    } catch (...) {
        ReportHandlerException("Unknown exception");
    }
}
