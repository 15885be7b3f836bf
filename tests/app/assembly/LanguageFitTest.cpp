#include "content/ContentReader.h"
#include "core/Player_Handler.h"
#include "platform/lang/Messages.h"
#include "platform/render/TextFit.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/VideoCard.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UILabel.h"
#include "services/AppRater.h"
#include "support/GameFontForTests.h"
#include "support/ScreensSession.h"
#include "ui/CharacterSelection.h"
#include "ui/ContinueScreen.h"
#include "ui/DailyGift.h"
#include "ui/GameHUD.h"
#include "ui/LevelClearScreen.h"
#include "ui/LevelFailScreen.h"
#include "window/ResumeOverlay.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// Every screen the game shows, in each of its languages, with the largest numbers a player
// may see, measured with the font and the fitting the renderer draws labels with: no label
// needs to shrink below TextFit::kSmallestScale to stay in its box, and no text the player
// reads lacks its translation.
class LanguageFit : public ::testing::TestWithParam<const char*> {
protected:
    static SessionOptions Options() {
        SessionOptions options;
        options.assetDir = SKIPSTONE_ASSET_DIR;
        options.language = GetParam();
        // A country that asks for consent, so the dialog is up at the start.
        options.country = "DE";
        return options;
    }

    // The labels on the screen now, as the renderer gets them.
    void CheckShown(const std::string& screen) {
        int labels = 0;
        for (const UIDrawItem& item : UIDrawList::Collect(game.engine().scene())) {
            if (item.kind != WidgetKind::Label || item.text.empty()) {
                continue;
            }
            ++labels;
            Check(screen, item.widget->gameObject().name(), item.text, item.fontSize,
                  item.rect.size, item.wrap);
        }
        EXPECT_GT(labels, 0) << screen << " shows no text";
    }

    // Every label of the scene with its text as it stands, shown or not (the buttons of a
    // character not yet bought, say).
    void CheckAll() {
        game.engine().scene().ForEachObject([&](GameObject& object) {
            const UILabel* label = object.GetComponent<UILabel>();
            if (label != nullptr && !label->text().empty()) {
                Check("any screen", object.name(), label->text(), label->fontSize,
                      glm::vec2(label->width, label->height), label->wrap);
            }
        });
    }

    // The named labels wherever they are, with a text the game may write in them.
    void CheckEvery(const std::string& name, const std::string& text) {
        int found = 0;
        game.engine().scene().ForEachObject([&](GameObject& object) {
            const UILabel* label = object.GetComponent<UILabel>();
            if (object.name() == name && label != nullptr) {
                ++found;
                Check("the largest numbers", name, text, label->fontSize,
                      glm::vec2(label->width, label->height), label->wrap);
            }
        });
        EXPECT_GT(found, 0) << "no label " << name;
    }

    void Check(const std::string& screen, const std::string& name, const std::string& text,
               float fontSize, glm::vec2 box, bool wrap) {
        const TextFit fit = TextFit::Of(GameFontForTests(), text, fontSize, box, wrap);
        EXPECT_GE(fit.scale, TextFit::kSmallestScale)
            << GetParam() << ", " << screen << ": " << name << " \"" << text << "\" in a box of "
            << box.x << " x " << box.y << " would be drawn at " << fit.scale << " of its size";
    }

    void Frames(double seconds) { game.Seconds(seconds); }

    ScreensSession game{{{"BestScore", 0}, {"Diamonds", 250}}, Options()};
};

TEST_P(LanguageFit, EveryLabelOfEveryScreenFitsItsBox) {
    Frames(1.0);
    CheckShown("the consent dialog");
    game.Press("AcceptBtn");
    Frames(1.0);
    CheckShown("between runs");
    game.OpenSettings();
    CheckShown("the sound panel");
    game.Press("SettingsBtn");
    Frames(1.0);

    GameHUD::instance->UpdateComboLevel(99, true);
    Frames(0.1);
    CheckShown("a combo");

    ContinueScreen::instance->EnableScreen(true);
    Frames(0.5);
    CheckShown("the continue screen");
    ContinueScreen::instance->EnableScreen(false);
    LevelFailScreen::instance->EnableScreen(true);
    Frames(0.5);
    CheckShown("the fail screen");
    LevelFailScreen::instance->EnableScreen(false);
    LevelClearScreen::instance->EnableScreen(true);
    Frames(0.5);
    CheckShown("the clear screen");
    // The share's message and the title of its list of apps are read too.
    game.Press("ShareBtn");
    Frames(0.2);
    LevelClearScreen::instance->EnableScreen(false);
    DailyGift::instance->EnableGift(true);
    Frames(0.5);
    CheckShown("the daily gift");
    DailyGift::instance->EnableGift(false);
    CharacterSelection::instance->EnableScreen(true);
    Frames(1.0);
    CheckShown("the character screen");
    CharacterSelection::instance->EnableScreen(false);
    Frames(0.1);

    AppRater::instance()->ShowRatePopup();
    Frames(0.5);
    CheckShown("the rating box");
    game.Press("NoBtn");
    Frames(0.5);

    VideoCard& card = VideoCard::Open({});
    Frames(0.1);
    CheckShown("the video card");
    card.Close();
    Frames(0.1);

    game.Press("PlayBtn");
    Frames(0.3);
    CheckShown("the first level's hint");

    const ContentReader content =
        ContentReader::Load(std::filesystem::path(SKIPSTONE_ASSET_DIR) / "content.json");
    ResumeOverlay overlay(game.engine().scene(), content.Child("ui").Child("ResumeOverlay"));
    overlay.Show();
    Frames(0.1);
    CheckShown("the card on coming back");
    CheckAll();

    EXPECT_TRUE(game.engine().catalogue().missing().empty())
        << GetParam() << " lacks " << game.engine().catalogue().missing().size()
        << " of the texts shown, the first \"" << *game.engine().catalogue().missing().begin()
        << "\"";
}

TEST_P(LanguageFit, TheLargestNumbersAPlayerSeesFitTheirLabels) {
    Frames(0.5);
    CheckEvery("BestScoreLabel", Messages::Format("Best : %d", {"9999999"}));
    CheckEvery("comboLabel", Messages::Format("Combo x %d", {"999"}));
    CheckEvery("LevelCompletedLabel", Messages::Format("%d%% Completed", {"100"}));
    CheckEvery("LevelClearLabel", Messages::Format("Level %d Passed", {"9999"}));
    CheckEvery("ScoreLabel", "9999999");
    CheckEvery("DiamondLable", "99999");
    CheckEvery("leftLevelNoLabel", "999");
    CheckEvery("rightLevelNoLabel", "1000");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFit, ::testing::Values("en", "de", "fr", "es"),
                         [](const auto& row) { return std::string(row.param); });
} // namespace
