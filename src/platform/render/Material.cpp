/*
 * Keeps colours by property name, with white standing in for a property never set. SetColor
 * returns early on an equal value, so the trace receives real changes only, and only while an
 * engine exists.
 */
#include "platform/render/Material.h"

#include "platform/engine/Engine.h"

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::White();
}

// A fading material changes every frame: a known property and an idle trace cost no
// allocation.
void Material::SetColor(std::string_view property, Color value) {
    auto it = colors_.find(property);
    if (it != colors_.end()) {
        if (it->second == value) {
            return;
        }
        it->second = value;
    } else {
        colors_.emplace(std::string(property), value);
    }
    if (traced && Engine::HasCurrent() && Engine::Current().trace().enabled()) {
        Engine::Current().trace().Record(
            "colour", {{"name", name_}, {"rgba", Trace::Rgba(value.r, value.g, value.b, value.a)}});
    }
}

// The public fields are copied one by one, so a new field has to be added here or copies fall back
// to its default.
std::shared_ptr<Material> Material::Copy(std::string name) const {
    auto copy = std::make_shared<Material>(std::move(name));
    copy->colors_ = colors_;
    copy->additive = additive;
    copy->unlit = unlit;
    copy->traced = traced;
    copy->pattern = pattern;
    copy->outlined = outlined;
    copy->castsShadow = castsShadow;
    return copy;
}
