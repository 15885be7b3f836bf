/*
 * Reads and writes the quality index in the current engine's display state, recording even an
 * unchanged value.
 */
#include "platform/render/QualitySettings.h"

#include "platform/engine/Engine.h"

#include <nlohmann/json.hpp>

int QualitySettings::GetQualityLevel() {
    return Engine::Current().display().qualityLevel;
}

void QualitySettings::SetQualityLevel(int level) {
    Engine::Current().display().qualityLevel = level;
    Engine::Current().trace().Record("quality", {{"value", level}});
}
