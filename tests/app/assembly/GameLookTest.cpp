#include "content/GameFont.h"
#include "core/Player_Handler.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "platform/backend/sdl/GlesRenderDevice.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UICenterOnChild.h"
#include "support/OffscreenGl.h"
#include "support/ScreensSession.h"
#include "ui/CharacterSelection.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {
constexpr int kWidth = 540;
constexpr int kHeight = 960;

float Luminance(const std::uint8_t* pixel) {
    return 0.2126f * static_cast<float>(pixel[0]) + 0.7152f * static_cast<float>(pixel[1]) +
           0.0722f * static_cast<float>(pixel[2]);
}

float Median(std::vector<float> values) {
    std::nth_element(values.begin(),
                     values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The share of the values more than a quarter off their median, darker or lighter: near
// none on a plain face, whose light is even.
float MarkedShare(const std::vector<float>& values) {
    const float median = Median(values);
    const auto marked = std::count_if(values.begin(), values.end(), [median](float v) {
        return std::abs(v - median) > 0.25f * median;
    });
    return static_cast<float>(marked) / static_cast<float>(values.size());
}

// The assembled game drawn as the window draws it, at 540 x 960.
class GameLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl.made()) {
            GTEST_SKIP() << gl.why();
        }
        device = std::make_unique<GlesRenderDevice>();
    }

    static SessionOptions Screen() {
        SessionOptions options;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        return options;
    }

    Image Shoot(Engine& engine) {
        frame = frames.Build(engine.scene(), engine.display(), kWidth, kHeight);
        return Shoot(frame);
    }

    Image Shoot(const RenderFrame& drawn) {
        device->Render(drawn);
        return device->ReadPixels();
    }

    // Where a world point lands in the last picture, rows counted from the top; nothing
    // when it lies off the picture.
    std::optional<glm::ivec2> OnScreen(glm::vec3 world) const {
        glm::vec4 clip = frame.projection * frame.view * glm::vec4(world, 1.0f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        glm::ivec2 at(static_cast<int>((ndc.x + 1.0f) * 0.5f * kWidth),
                      static_cast<int>((1.0f - ndc.y) * 0.5f * kHeight));
        if (clip.w <= 0.0f || at.x < 0 || at.y < 0 || at.x >= kWidth || at.y >= kHeight) {
            return std::nullopt;
        }
        return at;
    }

    // The luminance of the picture on a grid over the face of a tile that looks back along
    // the track (its local z = -0.5): its edges left out, and its lower part, which the top
    // of the platform before it hides from the camera.
    std::vector<float> NearFace(const Image& image, const GameObject& tile) const {
        std::vector<float> values;
        const glm::mat4& model = tile.transform().localToWorld();
        for (int row = 0; row < 24; ++row) {
            for (int column = 0; column < 24; ++column) {
                glm::vec2 at(static_cast<float>(column) / 23.0f * 0.8f - 0.4f,
                             static_cast<float>(row) / 23.0f * 0.5f - 0.1f);
                glm::vec3 world(model * glm::vec4(at.x, at.y, -0.5f, 1.0f));
                if (auto pixel = OnScreen(world)) {
                    values.push_back(Luminance(image.Pixel(pixel->x, pixel->y)));
                }
            }
        }
        return values;
    }

    // The pixels a frame darkens when its casters' shadows are drawn, and their middle.
    struct ShadowPixels {
        int count = 0;
        glm::vec2 centre{0.0f};
    };

    ShadowPixels ShadowIn(Engine& engine) {
        const Image shaded = Shoot(engine);
        RenderFrame bare = frame;
        bare.shadows.clear();
        const Image plain = Shoot(bare);
        ShadowPixels found;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (Luminance(plain.Pixel(x, y)) - Luminance(shaded.Pixel(x, y)) > 6.0f) {
                    ++found.count;
                    found.centre += glm::vec2(x, y);
                }
            }
        }
        if (found.count > 0) {
            found.centre /= static_cast<float>(found.count);
        }
        return found;
    }

    OffscreenGl gl{kWidth, kHeight};
    FontAtlas font = LoadGameFont(SKIPSTONE_ASSET_DIR);
    std::unique_ptr<GlesRenderDevice> device;
    RenderFrameBuilder frames{&font};
    RenderFrame frame;
};

// Leaves the platform's tiles alone in view: dots, pads and diamonds go.
void ClearDecorations(GameObject& platform) {
    for (std::size_t i = 0; i < platform.childCount(); ++i) {
        GameObject& child = *platform.GetChild(i);
        for (std::size_t j = 0; j < child.childCount(); ++j) {
            child.GetChild(j)->SetActive(false);
        }
        if (child.GetComponent<MeshRenderer>() == nullptr ||
            child.GetComponent<MeshRenderer>()->mesh != "tile") {
            child.SetActive(false);
        }
    }
}

// Two tiles of the safe colour side by side at play distance, one of them cracked; what
// stands on or over them, or on the platform before, is cleared away so only the tiles are
// seen. The track's materials swap roles at every tank, so the start's safe material is the
// one its own tiles wear.
std::pair<GameObject*, GameObject*> CrackedBesidePlain() {
    const Platform_Manager& track = *Platform_Manager::instance;
    const std::shared_ptr<Material> safe =
        track.PlatformList.at(1)->GetChild(2)->GetComponent<MeshRenderer>()->sharedMaterial();
    const std::shared_ptr<Material> cracked =
        safe == track.correctMat ? track.Cracked1Mat : track.Cracked2Mat;
    ClearDecorations(*track.PlatformList.at(3));
    GameObject& platform = *track.PlatformList.at(4);
    ClearDecorations(platform);
    const Platform_Element::Tiles& tiles = platform.GetComponent<Platform_Element>()->childs;
    GameObject* left = tiles.at(1);
    GameObject* right = tiles.at(3);
    left->SetActive(true);
    right->SetActive(true);
    left->GetComponent<MeshRenderer>()->SetSharedMaterial(cracked);
    left->SetTag("Cracked");
    right->GetComponent<MeshRenderer>()->SetSharedMaterial(safe);
    right->SetTag("Base");
    return {left, right};
}

GameObject& WornCharacter() {
    for (GameObject* character : Player_Handler::instance->characters) {
        if (character->activeSelf()) {
            return *character;
        }
    }
    throw std::logic_error("the ball wears no character");
}

// At rest the shadow lies round the ball's foot, the ball hiding part of it; at the top of a
// hop it has moved on to the tile the ball lands on, in full view yet smaller, still below
// the ball on the screen.
TEST_F(GameLookTest, TheBallsShadowLiesBelowItAndShrinksAtTheTopOfAHop) {
    ScreensSession game({{"FirstTime", 1}}, Screen());
    game.Frames(30);
    const GameObject& ball = WornCharacter();
    const ShadowPixels resting = ShadowIn(game.engine());
    const std::optional<glm::ivec2> restingBall = OnScreen(ball.transform().position());

    game.Press("PlayBtn");
    float last = ball.transform().position().y;
    for (int step = 0; step < 120; ++step) {
        game.Frames(1);
        const float y = ball.transform().position().y;
        if (y < last && y > last - 0.1f && y > 2.0f) {
            break;
        }
        last = y;
    }
    ASSERT_GT(last, 2.5f) << "no hop reached its top";
    const ShadowPixels top = ShadowIn(game.engine());
    const std::optional<glm::ivec2> topBall = OnScreen(ball.transform().position());

    ASSERT_TRUE(restingBall && topBall);
    EXPECT_GT(resting.count, 150);
    EXPECT_GT(resting.centre.y, static_cast<float>(restingBall->y));
    EXPECT_NEAR(resting.centre.x, static_cast<float>(restingBall->x), 4.0f);
    EXPECT_GT(top.count, 10);
    EXPECT_LT(top.count, resting.count * 3 / 4);
    EXPECT_GT(top.centre.y, static_cast<float>(topBall->y));
}

// The crate's faces take the light as the tiles' faces do, so on a tile of its colour only
// its rim shows where it ends: along the row through its middle the picture turns far darker
// than its face before it reaches what lies beyond.
TEST_F(GameLookTest, ACharacterOnATileOfItsOwnColourHasADarkRim) {
    ScreensSession game({{"FirstTime", 1}, {"Char_1", 1}, {"CurrentSelectedChar", 1}}, Screen());
    game.Frames(30);
    const GameObject& crate = WornCharacter();
    ASSERT_EQ(crate.name(), "Crate");
    const glm::mat4& model = crate.transform().localToWorld();

    const Image image = Shoot(game.engine());
    const std::optional<glm::ivec2> middle = OnScreen(glm::vec3(model[3]));
    const std::optional<glm::ivec2> beyond = OnScreen(glm::vec3(model * glm::vec4(0.9f, 0, 0, 1)));

    ASSERT_TRUE(middle && beyond);
    ASSERT_GT(beyond->x - middle->x, 20);
    const float face = Luminance(image.Pixel(middle->x, middle->y));
    float darkest = face;
    for (int x = middle->x; x <= beyond->x; ++x) {
        darkest = std::min(darkest, Luminance(image.Pixel(x, middle->y)));
    }
    EXPECT_LT(darkest, 0.6f * face);
}

// With the switch on, the tiles of the spike role are striped and no others; a tank swaps
// the roles of the two colours, so the striped tiles wear both colours along the track.
TEST_F(GameLookTest, TheColourBlindStripesFollowTheSpikeRolePastATank) {
    ScreensSession game({{"FirstTime", 1}, {"ColourBlindPattern", 1}}, Screen());
    game.Frames(30);
    std::map<std::tuple<float, float, float>, SurfacePattern> drawn;
    for (const RenderFrame::Batch& batch :
         frames.Build(game.engine().scene(), game.engine().display(), kWidth, kHeight).batches) {
        for (const RenderFrame::Instance& instance : batch.instances) {
            if (batch.mesh->name() == "tile" && !batch.outline) {
                drawn[{instance.model[3].x, instance.model[3].y, instance.model[3].z}] =
                    batch.pattern;
            }
        }
    }

    std::set<const Material*> stripedLooks;
    int spikes = 0;
    for (GameObject* platform : Platform_Manager::instance->PlatformList) {
        for (GameObject* tile : platform->GetComponent<Platform_Element>()->childs) {
            if (!tile->activeInHierarchy()) {
                continue;
            }
            const glm::vec3 at = tile->transform().position();
            const auto found = drawn.find({at.x, at.y, at.z});
            ASSERT_NE(found, drawn.end()) << tile->name() << " of " << platform->name();
            const bool spike = tile->CompareTag("Spike");
            EXPECT_EQ(found->second == SurfacePattern::Stripes, spike)
                << tile->tag() << " tile of " << platform->name();
            if (spike) {
                ++spikes;
                stripedLooks.insert(tile->GetComponent<MeshRenderer>()->sharedMaterial().get());
            }
        }
    }
    EXPECT_GT(spikes, 20);
    EXPECT_EQ(stripedLooks.size(), 2u);
}

struct Look {
    const char* name;
    int level;
    int dayMode;
};

void PrintTo(const Look& look, std::ostream* out) {
    *out << look.name;
}

class CrackedTileLook : public GameLookTest, public ::testing::WithParamInterface<Look> {};

// The crack pattern shows on the tile's face in a darker shade, every theme, by day and by
// night, while its light is the plain safe tile's beside it.
TEST_P(CrackedTileLook, ACrackedTileShowsItsCracksInTheSafeColour) {
    ScreensSession game({{"FirstTime", 1},
                         {"CurrentLevelNumber", GetParam().level},
                         {"DayMode", GetParam().dayMode}},
                        Screen());
    game.Frames(30);
    auto [cracked, plain] = CrackedBesidePlain();

    const Image image = Shoot(game.engine());
    const std::vector<float> crackedFace = NearFace(image, *cracked);
    const std::vector<float> plainFace = NearFace(image, *plain);

    ASSERT_EQ(crackedFace.size(), 576u);
    ASSERT_EQ(plainFace.size(), 576u);
    EXPECT_GT(MarkedShare(crackedFace), 0.06f);
    EXPECT_LT(MarkedShare(plainFace), 0.01f);
    EXPECT_NEAR(Median(crackedFace), Median(plainFace), 8.0f);
}

const Look kLooks[] = {{"LagoonByDay", 1, 1},   {"LagoonByNight", 1, 0}, {"MeadowByDay", 2, 1},
                       {"MeadowByNight", 2, 0}, {"SunsetByDay", 3, 1},   {"SunsetByNight", 3, 0},
                       {"CandyByDay", 4, 1},    {"CandyByNight", 4, 0}};

INSTANTIATE_TEST_SUITE_P(Themes, CrackedTileLook, ::testing::ValuesIn(kLooks),
                         [](const auto& row) { return std::string(row.param.name); });

class StripedTileLook : public GameLookTest, public ::testing::WithParamInterface<Look> {};

// With the colour-blind switch on, a spike tile at play distance shows its stripes in either
// colour (the spike role has the second before a tank and the first after it), every theme,
// by day and by night; a safe tile beside them none.
TEST_P(StripedTileLook, ASpikeTileShowsItsStripesInEitherColour) {
    ScreensSession game({{"FirstTime", 1},
                         {"ColourBlindPattern", 1},
                         {"CurrentLevelNumber", GetParam().level},
                         {"DayMode", GetParam().dayMode}},
                        Screen());
    game.Frames(30);
    auto [left, safe] = CrackedBesidePlain();
    const Platform_Manager& track = *Platform_Manager::instance;
    const std::shared_ptr<Material> safeLook = safe->GetComponent<MeshRenderer>()->sharedMaterial();
    GameObject* otherColour = left;
    otherColour->GetComponent<MeshRenderer>()->SetSharedMaterial(
        safeLook == track.correctMat ? track.incorrectMat : track.correctMat);
    otherColour->SetTag("Spike");
    GameObject* safeColour = left->parent()->GetComponent<Platform_Element>()->childs.at(0);
    safeColour->SetActive(true);
    safeColour->GetComponent<MeshRenderer>()->SetSharedMaterial(safeLook);
    safeColour->SetTag("Spike");

    const Image image = Shoot(game.engine());

    EXPECT_GT(MarkedShare(NearFace(image, *otherColour)), 0.2f);
    EXPECT_GT(MarkedShare(NearFace(image, *safeColour)), 0.2f);
    EXPECT_LT(MarkedShare(NearFace(image, *safe)), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Themes, StripedTileLook, ::testing::ValuesIn(kLooks),
                         [](const auto& row) { return std::string(row.param.name); });

// The card takes the whole screen, so nothing of the carousel may show through it: the
// picture is the same with the carousel's models hidden.
TEST_F(GameLookTest, TheVideoCardCoversTheCarouselModels) {
    ScreensSession game({{"FirstTime", 1}, {"Char_0", 1}}, Screen());
    game.Seconds(7.0);
    game.Press("CharacterBtn");
    game.Frames(2);
    CharacterSelection& screen = *CharacterSelection::instance;
    screen.centerOnChildObj->CenterOn(*screen.characters.at(1));
    game.Seconds(1.0);
    game.Press("VideoAdBtn");
    game.Frames(2);
    ASSERT_NE(game.engine().scene().Find("VideoCard"), nullptr);

    const Image card = Shoot(game.engine());
    screen.UIRoot3D->SetActive(false);
    const Image bare = Shoot(game.engine());

    ASSERT_EQ(card.rgba.size(), bare.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < card.rgba.size(); ++i) {
        differing += card.rgba[i] != bare.rgba[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "the carousel's models show over the card";
}
} // namespace
