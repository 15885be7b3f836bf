#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <vector>

// A handler that buttons bind to by name, as the game's buttons bind to their screen's
// handler. It counts its presses and, given a log, adds its object's name for each.
class Presses : public Cloneable<Presses> {
public:
    Presses();

    void Press();

    int count = 0;
    std::vector<std::string>* log = nullptr;
};
