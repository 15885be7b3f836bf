#pragma once

#include <exception>
#include <string_view>

void ReportDispatchError(std::string_view what, const char* detail);

// Runs one callback at a dispatch boundary: an exception thrown inside ends that callback
// only; it is logged and the frame goes on.
template <class F> void Dispatch(std::string_view what, F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        ReportDispatchError(what, e.what());
    } catch (...) {
        ReportDispatchError(what, "unknown exception");
    }
}
