#pragma once

#include "platform/sdk/SocialPlatform.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The desktop's games service: the achievements completed on this machine, kept in a JSON
// file ([{"id": "...", "completed": true}, ...]) and read when asked. The answer comes at the
// next Tick; a missing file is no achievements, a bad one too, with a log line.
class DesktopSocialPlatform : public SocialPlatform {
public:
    // Larger than any list of achievements; a bigger file is refused unread.
    static constexpr std::size_t kLargestFile = 64 * 1024;

    // Empty for a device with no such file.
    explicit DesktopSocialPlatform(std::filesystem::path file) : file_(std::move(file)) {}

    void LoadAchievements(Answer done) override;
    void Tick(float dt);

    // The list the file holds; a fault is described in problem, never quoting the file.
    static std::vector<Achievement> Parse(const std::string& text, std::string& problem);

private:
    std::vector<Achievement> Read() const;

    std::filesystem::path file_;
    std::vector<Answer> waiting_;
};
