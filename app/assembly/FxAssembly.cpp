#include "assembly/Assembly.h"
#include "content/ContentReader.h"
#include "fx/ColorThemeManager.h"
#include "fx/Particle_Handler.h"
#include "fx/PerfectEffectHandler.h"
#include "platform/scene/Scene.h"

namespace {
ThemeElement ReadTheme(const ContentReader& theme) {
    return {theme.String("themeName"), theme.Rgba8("color1"), theme.Rgba8("color2"),
            theme.Rgba8("TankColor"), theme.Rgba8List("SplashColors", 1)};
}
} // namespace

void AssembleFx(Scene& scene, const ContentReader& content) {
    scene.CreateObject("PerfectEffectHandler").AddComponent<PerfectEffectHandler>();
    scene.CreateObject("Particle_Handler").AddComponent<Particle_Handler>();
    ColorThemeManager& themes =
        scene.CreateObject("ColorThemeManager").AddComponent<ColorThemeManager>();
    for (const ContentReader& theme : content.Elements("themes", 1)) {
        themes.themes.push_back(ReadTheme(theme));
    }
}
