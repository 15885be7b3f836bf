/*
 * Sets up the objects that deal with consent, ads, rating, sharing and achievements, from the
 * content and the publisher's settings. The consent dialog and the rate box are each built by a
 * UiLayout that lives just for the call, then parked among the scene's templates for the facade.
 * Within each the order is fixed: root, target, children, lookups, since buttons resolve their
 * target while being built and a lookup needs the built objects.
 */
#include "assembly/Assembly.h"
#include "assembly/UiLayout.h"
#include "content/ContentReader.h"
#include "content/PublisherSettings.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "services/AppRater.h"
#include "services/Custom_AdManager.h"
#include "services/Custom_Ostra.h"
#include "services/Custom_Sharing.h"
#include "services/GDPR.h"
#include "services/Leaderboard.h"

#include <string>
#include <vector>

namespace {
// Returns the list once each entry is checked: "US" passes, "us" and "USA" do not. The index goes
// into the reported path, so a bad second entry is named GDPR_RequireCountryList/1. An empty list
// passes.
std::vector<std::string> CountryList(const ContentReader& services) {
    std::vector<std::string> countries = services.Strings("GDPR_RequireCountryList");
    for (std::size_t i = 0; i < countries.size(); ++i) {
        const std::string& code = countries[i];
        bool ok = code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' &&
                  code[1] <= 'Z';
        if (!ok) {
            services.Fail("GDPR_RequireCountryList/" + std::to_string(i),
                          "a country code of two capital letters");
        }
    }
    return countries;
}

// The dialog waits among the templates, saved active, until the facade creates it.
GameObject& ConsentDialogTemplate(Scene& scene, const ContentReader& content) {
    const ContentReader node = content.Child("ui").Child("GDPR");
    UiLayout ui(scene);
    GameObject& root = ui.CreateRoot("GDPRTemplate", node);
    root.SetParent(&scene.templates());
    GDPR& consent = root.AddComponent<GDPR>();
    ui.AddTarget("GDPR", consent);
    ui.BuildChildren(node, root);
    consent.TitleText = &ui.Get<UILabel>(root, "TitleText");
    consent.GDPR_RequireCountryList = CountryList(content.Child("services"));
    // CreateRoot leaves a root switched off, so the template has to be switched on again here.
    root.SetActive(true);
    return root;
}

// The box's buttons are bound to the rater on the facade's object; its yes label is
// rewritten when it shows, so it must be there.
GameObject& RateBoxTemplate(Scene& scene, const ContentReader& content, AppRater& rater) {
    const ContentReader node = content.Child("ui").Child("RateBox");
    UiLayout ui(scene);
    GameObject& root = ui.CreateRoot("RateBoxTemplate", node);
    root.SetParent(&scene.templates());
    ui.AddTarget("AppRater", rater);
    ui.BuildChildren(node, root);
    // The results are dropped: these lookups are made only to check that the controls are in the
    // layout. "Text" is searched for under YesBtn, not under the whole box.
    ui.Get<UIButton>(root, "NoBtn");
    ui.Get<UILabel>(ui.Get<UIButton>(root, "YesBtn").gameObject(), "Text");
    root.SetActive(true);
    return root;
}
} // namespace

// The facade's object is switched on only once it is set up: its creation steps run then.
void AssembleServices(Scene& scene, const ContentReader& content,
                      const PublisherSettings& publisher) {
    const ContentReader services = content.Child("services");
    GameObject& object = scene.CreateObject("Custom_Ostra");
    object.SetActive(false);
    Custom_Ostra& facade = object.AddComponent<Custom_Ostra>();
    facade.GDPRTemplate = &ConsentDialogTemplate(scene, content);
    // The rater is added to the facade's own object as an argument of this call, so it exists
    // before the box's buttons are bound to it.
    facade.AndroidRateBoxTemplate =
        &RateBoxTemplate(scene, content, object.AddComponent<AppRater>());
    facade.androidAdId = {publisher.appId, publisher.rewardedVideoId};
    facade.PrivacyPolicyURL = services.String("PrivacyPolicyURL");
    object.AddComponent<Custom_AdManager>().testDeviceId = publisher.testDeviceId;
    object.SetActive(true);
    scene.CreateObject("Custom_Sharing").AddComponent<Custom_Sharing>();
    // Not held switched off during set-up as the facade is: the ids and records arrive after
    // AddComponent has returned, so code run while the component is added cannot use them.
    Leaderboard& leaderboard = scene.CreateObject("Leaderboard").AddComponent<Leaderboard>();
    leaderboard.AndroidAchievementIDs = publisher.achievements.androidIds;
    leaderboard.records =
        EncryptedPlayerPrefs(publisher.achievements.privateKey, publisher.achievements.keys);
}
