#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

class TextMesh;
class TweenAlpha;
class TweenPosition;
class TweenScale;

// One floating text: pops up where a landing scored, grows, rises and fades.
class ScoreEffect_Element : public Cloneable<ScoreEffect_Element> {
public:
    TextMesh* scoreText = nullptr;
    TweenAlpha* scoreTextTweenAlpha = nullptr;
    TweenScale* scoreTextTweenScale = nullptr;
    TweenPosition* scoreTextTweenPos = nullptr;
    std::vector<std::string> nameArray;

    void Start() override;

    void SetValues(glm::vec3 pos, int perfectCounter);

    // Points in 64 bits: a long streak times a high level does not fit an int.
    static std::string Text(const std::string& word, int perfectCounter, std::int64_t level);

private:
    void FindParts();
};
