#include "assembly/Assembly.h"

#include "platform/scene/Scene.h"
#include "platform/ui/UIRoot.h"

// The UI root comes first so that its Update, which tells what a touch hit, runs before
// the game's own Updates of the same frame.
void AssembleScene(Scene& scene, const ContentReader& content, const PublisherSettings& publisher) {
    scene.CreateObject("UIRoot").AddComponent<UIRoot>();
    AssembleServices(scene, content, publisher);
    AssembleLevel(scene, content);
    AssembleFx(scene, content);
    AssembleCore(scene, content);
    AssembleAudio(scene, content);
    AssembleUi(scene, content);
    AssembleLandingReactions(scene);
}
