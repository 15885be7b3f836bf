/*
 * Forwards to the running engine, so each call throws std::logic_error when there is none; setting
 * the frame rate also records it in the trace.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"

#include <nlohmann/json.hpp>

int Application::targetFrameRate() {
    return Engine::Current().display().targetFrameRate;
}

void Application::SetTargetFrameRate(int fps) {
    Engine::Current().display().targetFrameRate = fps;
    Engine::Current().trace().Record("target-fps", {{"value", fps}});
}

const std::filesystem::path& Application::persistentDataPath() {
    return Engine::Current().dataDirectory();
}
