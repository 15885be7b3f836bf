/*
 * Writes an exception caught at a dispatch boundary to the debug log.
 */
#include "platform/event/Dispatch.h"

#include "platform/log/Debug.h"

#include <string>

void ReportDispatchError(std::string_view what, const char* detail) {
    Debug::LogError("exception in " + std::string(what) + ": " + detail);
}
