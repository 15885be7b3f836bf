#include "platform/render/Material.h"

#include "platform/engine/Engine.h"

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::White();
}

void Material::SetColor(std::string_view property, Color value) {
    auto it = colors_.find(property);
    if (it != colors_.end() && it->second == value) {
        return;
    }
    colors_.insert_or_assign(std::string(property), value);
    if (traced && Engine::HasCurrent()) {
        Engine::Current().trace().Record(
            "colour", {{"name", name_}, {"rgba", Trace::Rgba(value.r, value.g, value.b, value.a)}});
    }
}

std::shared_ptr<Material> Material::Copy(std::string name) const {
    auto copy = std::make_shared<Material>(std::move(name));
    copy->colors_ = colors_;
    copy->additive = additive;
    copy->unlit = unlit;
    copy->traced = traced;
    return copy;
}
