#include "fx/ScoreEffect_Element.h"

#include "level/SavedLevel.h"
#include "platform/random/Random.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenPosition.h"
#include "platform/tween/TweenScale.h"
#include "platform/ui/TweenAlpha.h"

#include <algorithm>

namespace {
// Lines stand this far apart, in line heights, as the text is drawn.
constexpr float kLineSpacing = 1.15f;
// How quickly a lift closes on its height: most of the way in a tenth of a second.
constexpr float kLiftRate = 20.0f;
} // namespace

// The fade of a retirement and the climb of a lift are all it does each frame.
void ScoreEffect_Element::Awake() {
    SetUpdating(false);
    SetLateUpdating(false);
}

void ScoreEffect_Element::Start() {
    FindParts();
}

void ScoreEffect_Element::FindParts() {
    GameObject& node = gameObject();
    scoreText = node.GetComponent<TextMesh>();
    scoreTextTweenAlpha = node.GetComponent<TweenAlpha>();
    scoreTextTweenScale = node.GetComponent<TweenScale>();
    scoreTextTweenPos = node.GetComponent<TweenPosition>();
}

// The word appears only for a streak: a counter of 3 at level 4 gives the word and "+12" on the
// line below, while a counter of 1 gives just "+4".
std::string ScoreEffect_Element::Text(const std::string& word, int perfectCounter,
                                      std::int64_t level) {
    const std::string points = "+" + std::to_string(std::int64_t{perfectCounter} * level);
    return perfectCounter > 1 ? word + "\n" + points : points;
}

// A text shown before its first frame finds its parts here rather than at start-up. The
// rise runs in the text's own parent's frame, from where it was shown.
void ScoreEffect_Element::SetValues(glm::vec3 pos, int perfectCounter) {
    SetWords(perfectCounter);
    transform().SetPosition(pos);
    const glm::vec3 at = transform().localPosition();
    scoreTextTweenPos->from = at - glm::vec3(0.0f, 0.2f, 0.0f);
    scoreTextTweenPos->to = at + glm::vec3(0.0f, 0.6f, 0.0f);
    // Each starts over at once, delay and all: the text is seen whole from this frame.
    for (UITweener* tween : {static_cast<UITweener*>(scoreTextTweenAlpha),
                             static_cast<UITweener*>(scoreTextTweenScale),
                             static_cast<UITweener*>(scoreTextTweenPos)}) {
        tween->SetTweenFactor(0.0f);
        tween->ResetToBeginning();
        tween->SetEnabled(true);
    }
    retireLeft_ = 0.0f;
    lift_ = 0.0f;
    liftTarget_ = 0.0f;
    SetUpdating(false);
    SetLateUpdating(false);
}

void ScoreEffect_Element::SetWords(int perfectCounter) {
    if (scoreText == nullptr) {
        FindParts();
    }
    const int i = Random::Range(0, static_cast<int>(nameArray.size()));
    scoreText->SetText(
        Text(nameArray[static_cast<std::size_t>(i)], perfectCounter, SavedLevel::Current()));
}

// The fade takes over from the alpha tween, from the alpha the text has now.
void ScoreEffect_Element::Retire() {
    if (!live()) {
        return;
    }
    scoreTextTweenAlpha->SetEnabled(false);
    retireFrom_ = scoreText->alpha;
    retireLeft_ = kRetireSeconds;
    SetUpdating(true);
}

void ScoreEffect_Element::Update() {
    retireLeft_ -= Time::deltaTime();
    // Frame lengths summed in floats may fall a hair short of the fade's length.
    if (retireLeft_ < 1e-5f) {
        retireLeft_ = 0.0f;
        SetUpdating(false);
    }
    scoreText->alpha = retireFrom_ * retireLeft_ / kRetireSeconds;
}

void ScoreEffect_Element::Lift(float height) {
    liftTarget_ += height;
    SetLateUpdating(lift_ != liftTarget_);
}

// The rise's two ends move with the lift, so the rise goes on above the newer text whether
// its tween still runs or not.
void ScoreEffect_Element::LateUpdate() {
    const float step = (liftTarget_ - lift_) * std::min(1.0f, kLiftRate * Time::deltaTime());
    const float moved = std::abs(liftTarget_ - lift_ - step) < 1e-4f ? liftTarget_ - lift_ : step;
    lift_ += moved;
    const glm::vec3 up(0.0f, moved, 0.0f);
    scoreTextTweenPos->from += up;
    scoreTextTweenPos->to += up;
    transform().SetLocalPosition(transform().localPosition() + up);
    SetLateUpdating(lift_ != liftTarget_);
}

bool ScoreEffect_Element::live() const {
    return seen() && retireLeft_ <= 0.0f;
}

bool ScoreEffect_Element::seen() const {
    return scoreText != nullptr && scoreText->alpha > 0.0f;
}

float ScoreEffect_Element::height() const {
    const std::size_t lines = std::count(scoreText->text().begin(), scoreText->text().end(), '\n');
    return static_cast<float>(lines + 1) * kLineSpacing * scoreText->characterSize *
           scoreTextTweenScale->to.y;
}
