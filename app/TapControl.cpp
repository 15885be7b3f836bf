#include "TapControl.h"

#include "platform/engine/Engine.h"

// The game has no tappable controls yet, so an object found by the name is not one either.
std::optional<std::string> TapControl(Engine& engine, const std::string& name) {
    if (engine.scene().Find(name) == nullptr) {
        return "cannot tap " + name + ": no such visible control";
    }
    return "cannot tap " + name + ": it is not a control";
}
