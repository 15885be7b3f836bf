#pragma once

#include "platform/render/Color.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

// A mark drawn on a surface in a darker shade of its own colour, so its colour stays what
// it is.
enum class SurfacePattern { None, Cracks, Stripes };

// Named colour properties; "_Color" is the main one. Shared by reference between the
// renderers that use it; a renderer's own copy comes from MeshRenderer::material().
class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);

    std::shared_ptr<Material> Copy(std::string name) const;

    // Additive materials brighten what lies behind them (glows, sparks); unlit ones show
    // their colour whatever the light.
    bool additive = false;
    bool unlit = false;
    // An untraced material changes every frame for others to copy (a fading source).
    bool traced = true;
    SurfacePattern pattern = SurfacePattern::None;
    // A dark rim round the outline keeps a shape apart from surfaces of its own colour.
    bool outlined = false;
    // A soft round shadow darkens the surfaces facing up beneath it, smaller and fainter
    // the higher it is.
    bool castsShadow = false;

private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
};
