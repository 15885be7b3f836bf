#pragma once

#include "platform/scene/Component.h"
#include "platform/sdk/SocialPlatform.h"
#include "services/EncryptedPlayerPrefs.h"

#include <string>
#include <vector>

// The game's link to the phone's games service: achievement identifiers by score and by
// games played, the service's numbered identifiers, and the completed achievements kept in
// the tamper-evident store. Submitting, signing in and the service's own screens do nothing.
class Leaderboard : public Cloneable<Leaderboard> {
public:
    static Leaderboard* instance;

    Leaderboard();
    ~Leaderboard() override;

    // The games service's identifiers of achievements 1 to 30, from the publisher's settings;
    // empty when none are set.
    std::vector<std::string> AndroidAchievementIDs;
    // Where a completed achievement is kept, with its tamper-evident record; set up by the
    // scene from the publisher's secrets.
    EncryptedPlayerPrefs records;

    void Start() override;

    void AuthenticateUser() {}
    void AuthenticatedSuccess(bool) {}
    void ResetAchievements() {}
    void ResetSuccess(bool isSuccess);
    void SendScoreLeaderboard(int) {}
    void SendScoreSuccess(bool) {}
    void ShowLeaderboard() {}
    void ShowAchivement() {}
    std::string getAchievementID() const { return {}; }
    static std::string GetIphoneAchievementIDByScore(int number);
    static std::string GetIphoneAchievementIDByGamePlay(int number);
    std::string GetAndroidAchievementID(int number) const;
    // Chooses the identifier; there is no games service to submit it to.
    void ReportAchievement(bool isScoreBased, int score, int gameplay);
    void SuccessAchievement(bool isSuccess);
    void LoadAchievements();

    // An identifier becomes a preference key: only one of the game's own achievements may,
    // never a key the game keeps anything else under.
    bool IsKnownAchievement(const std::string& id) const;

private:
    void AchievementsLoaded(const std::vector<SocialPlatform::Achievement>& achievements);
};
