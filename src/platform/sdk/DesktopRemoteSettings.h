#pragma once

#include "platform/sdk/RemoteSettings.h"

#include <cstddef>
#include <filesystem>
#include <string>

// Remote settings delivered from a local file or, in a scripted run, one value at a time.
// A delivery completes at the next Tick, on the main thread, as a real fetch would.
class DesktopRemoteSettings : public RemoteSettings {
public:
    static constexpr std::size_t kLargestFile = 64 * 1024;
    // For the file and for each value alone: more than any setting needs, and shallow
    // enough for every copy of a value on the stack.
    static constexpr int kMaxDepth = 8;

    nlohmann::json Value(const std::string& key) override;

    // A whole answer: a JSON object of at most kLargestFile bytes, read as RegularFile reads
    // a file; anything else is ignored with a log line naming the file, and the settings
    // stay as they were. No file: no answer.
    void DeliverFile(const std::filesystem::path& file);
    // One value; text that reads as JSON (true, 3) is that value, anything else a string.
    void Deliver(const std::string& key, const std::string& text);
    void Tick(float dt);

private:
    nlohmann::json values_ = nlohmann::json::object();
    bool fetched_ = false;
};
