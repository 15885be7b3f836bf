/*
 * Runs a game session that traces into a string stream, and parses the whole stream anew each time
 * records are asked for.
 */
#include "support/TracedSession.h"

#include "support/TraceRecords.h"

TracedSession::TracedSession(SessionOptions options)
    : session_(WithTrace(std::move(options), trace_)) {}

SessionOptions TracedSession::WithTrace(SessionOptions options, std::ostream& trace) {
    if (options.assetDir.empty()) {
        options.assetDir = SKIPSTONE_ASSET_DIR;
    }
    // A stream set by the caller is replaced, unlike an asset directory, which is kept.
    options.trace = &trace;
    return options;
}

void TracedSession::RunFrames(int count, float frameTime) {
    for (int i = 0; i < count; ++i) {
        session_.Step(frameTime);
    }
}

std::vector<nlohmann::json> TracedSession::Records() const {
    return TraceRecords(trace_.str());
}

std::vector<nlohmann::json> TracedSession::Records(std::string_view ev) const {
    return TraceRecords(trace_.str(), ev);
}
