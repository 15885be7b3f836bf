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

void CharacterSelection::EnableScreen(bool) {}
