#include "ui/CharacterSelection.h"

#include "platform/scene/GameObject.h"

CharacterSelection* CharacterSelection::instance = nullptr;

void CharacterSelection::Start() {
    if (instance == nullptr) {
        instance = this;
    }
    gameObject().SetActive(false);
}

void CharacterSelection::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

// The carousel comes with issue 13; until then the character button opens nothing.
void CharacterSelection::EnableScreen(bool) {}
