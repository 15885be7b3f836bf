#include "fx/ScoreEffect_Element.h"

#include "level/SavedLevel.h"
#include "platform/random/Random.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenPosition.h"
#include "platform/tween/TweenScale.h"
#include "platform/ui/TweenAlpha.h"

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

std::string ScoreEffect_Element::Text(const std::string& word, int perfectCounter,
                                      std::int64_t level) {
    const std::string points = "+" + std::to_string(std::int64_t{perfectCounter} * level);
    return perfectCounter > 1 ? word + "\n" + points : points;
}

// A text shown before its first frame finds its parts here rather than at start-up.
void ScoreEffect_Element::SetValues(glm::vec3 pos, int perfectCounter) {
    if (scoreText == nullptr) {
        FindParts();
    }
    const int i = Random::Range(0, static_cast<int>(nameArray.size()));
    transform().SetPosition(pos);
    scoreText->SetText(
        Text(nameArray[static_cast<std::size_t>(i)], perfectCounter, SavedLevel::Current()));
    for (UITweener* tween : {static_cast<UITweener*>(scoreTextTweenAlpha),
                             static_cast<UITweener*>(scoreTextTweenScale)}) {
        tween->SetTweenFactor(0.0f);
        tween->SetEnabled(true);
    }
    scoreTextTweenPos->from = pos - glm::vec3(0.0f, 0.2f, 0.0f);
    scoreTextTweenPos->to = pos + glm::vec3(0.0f, 0.6f, 0.0f);
    scoreTextTweenPos->SetTweenFactor(0.0f);
    scoreTextTweenPos->SetEnabled(true);
}
