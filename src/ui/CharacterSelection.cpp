#include "ui/CharacterSelection.h"

CharacterSelection* CharacterSelection::instance = nullptr;

CharacterSelection::CharacterSelection() {
    if (instance == nullptr) {
        instance = this;
    }
}

CharacterSelection::~CharacterSelection() {
    if (instance == this) {
        instance = nullptr;
    }
}

void CharacterSelection::EnableScreen(bool) {}
