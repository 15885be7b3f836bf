#pragma once

#include <functional>
#include <string>
#include <vector>

// The engine's social-platform service: the player's achievements at the games service.
class SocialPlatform {
public:
    struct Achievement {
        std::string id;
        bool completed = false;
    };
    using Answer = std::function<void(const std::vector<Achievement>&)>;

    virtual ~SocialPlatform() = default;

    // done runs on the main thread with the list, empty when there is none to be had.
    virtual void LoadAchievements(Answer done) = 0;
};
