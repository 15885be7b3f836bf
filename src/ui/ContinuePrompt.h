#pragma once

#include "platform/scene/Component.h"

class GameObject;

// "Tap to continue": shown from the moment a continue is granted, while the run stands
// still waiting for a new touch, until the touch that resumes it. It looks at the steering's
// state after every frame's updates, so it comes and goes in the frame the state changes.
class ContinuePrompt : public Cloneable<ContinuePrompt> {
public:
    // The prompt's object, a child of this one's; scene-configured.
    GameObject* prompt = nullptr;

    void RemapReferences(const CloneMap& map) override;
    void LateUpdate() override;
};
