/*
 * Lands on a platform of a running game, once plainly and once perfectly, and follows the splash
 * mark through its life. The mark is looked for among the platform's children, so finding it also
 * shows that it moves with the platform.
 */
#include "fx/LandingEffects.h"

#include "fx/ColorThemeManager.h"
#include "level/Platform_Manager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/TracedSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {
// Gives the first child named as a copy of the splash template, or null when the platform has
// none.
GameObject* MarkOn(GameObject& platform) {
    for (std::size_t i = 0; i < platform.childCount(); ++i) {
        if (platform.GetChild(i)->name() == "SplashEffectObj(Clone)") {
            return platform.GetChild(i);
        }
    }
    return nullptr;
}

// The mark rides on the platform, a quarter below the point given, in the template's colour
// or, for a perfect landing, one of the theme's splash colours; it goes after four seconds.
TEST(LandingEffectsTest, AMarkHangsOnThePlatformInItsColourForFourSeconds) {
    for (bool perfect : {false, true}) {
        TracedSession game;
        game.RunFrames(10);
        LandingEffects& effects = *game.engine().scene().FindObjectOfType<LandingEffects>();
        GameObject& platform = *Platform_Manager::instance->PlatformList.at(3);

        effects.GenerateSplashEffect(platform.transform(), {0.5f, 2.0f, 14.0f}, perfect);

        GameObject* mark = MarkOn(platform);
        ASSERT_NE(mark, nullptr) << "perfect " << perfect;
        // 2.0 less 0.25 is 1.75; these values are exact in binary, so no tolerance is needed.
        EXPECT_EQ(mark->transform().position(), glm::vec3(0.5f, 1.75f, 14.0f));
        const Color colour = mark->GetComponent<MeshRenderer>()->material().color();
        const auto& splash = ColorThemeManager::instance->currentTheme.SplashColors;
        const bool themed = std::find(splash.begin(), splash.end(), colour) != splash.end();
        EXPECT_EQ(themed, perfect);
        if (!perfect) {
            EXPECT_EQ(
                colour,
                effects.SplashEffectObj->GetComponent<MeshRenderer>()->sharedMaterial()->color());
        }
        // Four seconds are 240 frames. The mark must be there after 238 and gone after 242, which
        // leaves two frames on either side.
        game.RunFrames(60 * 4 - 2);
        EXPECT_NE(MarkOn(platform), nullptr) << "perfect " << perfect;
        game.RunFrames(4);
        EXPECT_EQ(MarkOn(platform), nullptr) << "perfect " << perfect;
    }
}
} // namespace
