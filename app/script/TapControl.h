#pragma once

#include <optional>
#include <string>

class Engine;

// Taps the UI control with that object name as a finger would. Returns why it could not be
// tapped (no such control, or hidden, inactive, scaled to nothing or under a modal screen), or
// nothing when the tap went through.
std::optional<std::string> TapControl(Engine& engine, const std::string& name);
