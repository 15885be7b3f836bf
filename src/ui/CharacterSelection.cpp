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

// The carousel comes with issue 13; until then the character button opens nothing.
void CharacterSelection::EnableScreen(bool) {}
