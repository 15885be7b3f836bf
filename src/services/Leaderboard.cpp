/*
 * Maps scores and play counts to achievement names, and stores the achievements that the social
 * platform reports as completed. A success passed to SuccessAchievement starts a load, whose
 * callback hands the list to AchievementsLoaded. There each completed entry must pass
 * IsKnownAchievement, because its id becomes the key of a stored record. The threshold tables
 * serve both ends: they give the name for a number, and they decide which incoming names are
 * accepted. Start schedules the sign-in by method name.
 */
#include "services/Leaderboard.h"

#include "platform/engine/Engine.h"
#include "platform/log/Debug.h"
#include "platform/log/PrintableText.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/sdk/DeviceServices.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

Leaderboard* Leaderboard::instance = nullptr;

namespace {
using Threshold = std::pair<int, const char*>;

// Highest threshold first.
constexpr std::array<Threshold, 11> kByScore = {{{1000, "Tandril_1000"},
                                                 {750, "Tandril_750"},
                                                 {500, "Tandril_500"},
                                                 {300, "Tandril_300"},
                                                 {200, "Tandril_200"},
                                                 {150, "Tandril_150"},
                                                 {100, "Tandril_100"},
                                                 {60, "Tandril_60"},
                                                 {40, "Tandril_40"},
                                                 {20, "Tandril_20"},
                                                 {10, "Tandril_10"}}};
// Highest first here too, as the lookup stops at the first threshold reached.
constexpr std::array<Threshold, 4> kByGamePlay = {{{200, "Played_200_Times"},
                                                   {100, "Played_100_Times"},
                                                   {50, "Played_50_Times"},
                                                   {10, "Played_10_Times"}}};

// What the game stores of its own; "Char_" starts a family.
constexpr std::array<std::string_view, 20> kGameKeys = {"CurrentLevelNumber",
                                                        "BestScore",
                                                        "Diamonds",
                                                        "CurrentSelectedChar",
                                                        "FirstTime",
                                                        "LastSavedDateTime",
                                                        "Sound",
                                                        "Haptic",
                                                        "DayMode",
                                                        "ColourBlindPattern",
                                                        "PitchType",
                                                        "SplashType",
                                                        "PerfectType",
                                                        "PitchVolume",
                                                        "SplashVolume",
                                                        "PerfectVolume",
                                                        "GDPR_Consent",
                                                        "ReviewPopupOpen",
                                                        "HintSteerDone",
                                                        "HintTankDone"};

// Returns the name of the first row whose threshold the number reaches, which is the highest one
// only because the tables run downwards. A score of 120 passes over 1000 to 150 and stops at
// "Tandril_100"; a score of 9 reaches no row and gives an empty string.
template <std::size_t N> std::string Highest(const std::array<Threshold, N>& table, int number) {
    for (const auto& [threshold, id] : table) {
        if (number >= threshold) {
            return id;
        }
    }
    return {};
}

// Searches by name, for which the order by threshold is no help, so every row may be compared.
template <std::size_t N> bool InTable(const std::array<Threshold, N>& table, std::string_view id) {
    return std::any_of(table.begin(), table.end(),
                       [id](const Threshold& row) { return id == row.second; });
}

// The rfind from position 0 is a prefix test: "Char_3" matches, "MyChar_3" does not. A new
// preference of the game's own has to be added to the list above, or an achievement of the same
// name could be stored over it.
bool IsGameKey(std::string_view id) {
    return id.rfind("Char_", 0) == 0 ||
           std::find(kGameKeys.begin(), kGameKeys.end(), id) != kGameKeys.end();
}

// Refuses an empty id, spaces, control characters and DEL. The cast to unsigned matters where char
// is signed: bytes from 0x80 up, as in UTF-8 text, would otherwise be negative and be refused.
bool IsPrintable(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20 && c != 0x7f;
    });
}
} // namespace

Leaderboard::Leaderboard() {
    InstanceSlot::Claim(instance, *this);
    // The name under which Invoke in Start finds the method; the two strings must stay the same.
    Define("AuthenticateUser", &Leaderboard::AuthenticateUser);
}

Leaderboard::~Leaderboard() {
    InstanceSlot::Release(instance, *this);
}

void Leaderboard::Start() {
    Invoke("AuthenticateUser", 1.0f);
}

void Leaderboard::ResetSuccess(bool isSuccess) {
    if (isSuccess) {
        Debug::Log("Reset Done");
    }
}

std::string Leaderboard::GetIphoneAchievementIDByScore(int number) {
    return Highest(kByScore, number);
}

std::string Leaderboard::GetIphoneAchievementIDByGamePlay(int number) {
    return Highest(kByGamePlay, number);
}

std::string Leaderboard::GetAndroidAchievementID(int number) const {
    // Numbers count from 1, so 1 gives the first entry; 0, a negative number or one past the end
    // gives an empty string. The test for less than 1 comes first, so a negative number is never
    // converted to an unsigned size.
    if (number < 1 || static_cast<std::size_t>(number) > AndroidAchievementIDs.size()) {
        return {};
    }
    return AndroidAchievementIDs[static_cast<std::size_t>(number - 1)];
}

void Leaderboard::ReportAchievement(bool isScoreBased, int score, int gameplay) {
    [[maybe_unused]] const std::string id = isScoreBased
                                                ? GetIphoneAchievementIDByScore(score)
                                                : GetIphoneAchievementIDByGamePlay(gameplay);
}

void Leaderboard::SuccessAchievement(bool isSuccess) {
    // A failed report changes nothing, so the list is loaded again only after a success.
    if (isSuccess) {
        LoadAchievements();
    }
}

void Leaderboard::LoadAchievements() {
    DeviceServices& services = Engine::Current().services();
    // The call returns before the list needs to be there; the result is handled in the bound
    // callback, which uses this component.
    services.socialPlatform().LoadAchievements(
        services.callbacks().Bind<const std::vector<SocialPlatform::Achievement>&>(
            *this, [this](const std::vector<SocialPlatform::Achievement>& achievements) {
                AchievementsLoaded(achievements);
            }));
}

bool Leaderboard::IsKnownAchievement(const std::string& id) const {
    // Comes before the lookups, so an id that equals one of the game's own keys is refused even
    // when AndroidAchievementIDs lists it. "BestScore" as an achievement id would otherwise have
    // its value replaced by 1.
    if (!IsPrintable(id) || IsGameKey(id)) {
        return false;
    }
    return InTable(kByScore, id) || InTable(kByGamePlay, id) ||
           std::find(AndroidAchievementIDs.begin(), AndroidAchievementIDs.end(), id) !=
               AndroidAchievementIDs.end();
}

void Leaderboard::AchievementsLoaded(const std::vector<SocialPlatform::Achievement>& achievements) {
    for (const SocialPlatform::Achievement& achievement : achievements) {
        // An entry that is not completed is passed over and does not clear a record stored
        // earlier.
        if (!achievement.completed) {
            continue;
        }
        if (!IsKnownAchievement(achievement.id)) {
            // A refused id may hold control characters, which is one of the reasons for refusing
            // it, so it goes through PrintableText before it reaches the log.
            Debug::Log("achievement '" + PrintableText(achievement.id) +
                       "' refused: not one of the game's achievements");
            // One refused entry does not stop the rest of the list.
            continue;
        }
        // The mark is the same 1 each time, so loading the list again leaves the value as it was.
        records.SetInt(achievement.id, 1);
    }
}
