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

// One floating text: pops up where a landing scored, grows, rises and fades. Its handler
// may retire it early, or lift it above a newer text.
class ScoreEffect_Element : public Cloneable<ScoreEffect_Element> {
public:
    // How long an early retirement fades for.
    static constexpr float kRetireSeconds = 0.1f;

    TextMesh* scoreText = nullptr;
    TweenAlpha* scoreTextTweenAlpha = nullptr;
    TweenScale* scoreTextTweenScale = nullptr;
    TweenPosition* scoreTextTweenPos = nullptr;
    std::vector<std::string> nameArray;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void SetValues(glm::vec3 pos, int perfectCounter);
    // Only the words, drawn from the shared generator as SetValues draws them.
    void SetWords(int perfectCounter);
    // Fades it out from where it stands within kRetireSeconds.
    void Retire();
    // Raises it by that many world units more, over a moment.
    void Lift(float height);
    // Showing, and not on its way out.
    bool live() const;
    // Showing, or fading early.
    bool seen() const;
    // Its lines' height at full size, in world units.
    float height() const;

    // Points in 64 bits: a long streak times a high level does not fit an int.
    static std::string Text(const std::string& word, int perfectCounter, std::int64_t level);

private:
    void FindParts();

    float retireLeft_ = 0.0f;
    float retireFrom_ = 0.0f;
    float lift_ = 0.0f;
    float liftTarget_ = 0.0f;
};
