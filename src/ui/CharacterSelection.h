#pragma once

#include "platform/scene/Component.h"

// The character screen: browse, buy and choose the ball's character.
class CharacterSelection : public Cloneable<CharacterSelection> {
public:
    static CharacterSelection* instance;

    // Claims `instance` when empty: the screen is built hidden and has no start-up before it
    // is first shown. A copy never claims it.
    CharacterSelection();
    CharacterSelection(const CharacterSelection& other) = default;
    ~CharacterSelection() override;

    void EnableScreen(bool isEnable);
};
