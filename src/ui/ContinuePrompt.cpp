/*
 * Compares the steering's current update function with the waiting one each frame and switches the
 * prompt only on a difference; without a steering object it stays hidden.
 */
#include "ui/ContinuePrompt.h"

#include "core/PlayerParent_Handler.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"

void ContinuePrompt::RemapReferences(const CloneMap& map) {
    prompt = map.Map(prompt);
}

void ContinuePrompt::LateUpdate() {
    const PlayerParent_Handler* steering = PlayerParent_Handler::instance;
    const bool waiting =
        steering != nullptr && steering->thisUpdate == &PlayerParent_Handler::StartInput_Continue;
    if (prompt != nullptr && prompt->activeSelf() != waiting) {
        prompt->SetActive(waiting);
    }
}
