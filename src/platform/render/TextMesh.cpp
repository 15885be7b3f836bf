/*
 * Changes the text and, when an engine is current and tracing, records it under the game object's
 * name; an equal text does neither.
 */
#include "platform/render/TextMesh.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

#include <nlohmann/json.hpp>

void TextMesh::SetText(std::string value) {
    if (value == text_) {
        return;
    }
    text_ = std::move(value);
    if (Engine::HasCurrent() && Engine::Current().trace().enabled()) {
        Engine::Current().trace().Record("label", {{"name", gameObject().name()}, {"text", text_}});
    }
}
