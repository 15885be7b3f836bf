#pragma once

#include "platform/scene/Component.h"

#include <functional>
#include <glm/glm.hpp>

class UILabel;
class UIButton;

// The full-screen card a stand-in video plays on: a shade that takes every touch, a title,
// the seconds left and a Skip control. It is built when a video opens and destroyed when
// it closes; the engine is suspended meanwhile, so the ads stand-in drives it.
class VideoCard : public Cloneable<VideoCard> {
public:
    static constexpr int kDepth = 1000;

    VideoCard();

    // Builds the card in the running scene; onSkip runs when Skip is tapped.
    static VideoCard& Open(std::function<void()> onSkip);
    void Close();

    void ShowSecondsLeft(float seconds);
    // Whether a finger lifted at this screen point is a tap on Skip.
    bool IsOnSkip(glm::vec2 pixel) const;

    void Skip();

private:
    std::function<void()> onSkip_;
    UILabel* countdown_ = nullptr;
    UIButton* skip_ = nullptr;
    int shownSeconds_ = -1;
};
