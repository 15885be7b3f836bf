/*
 * Builds the sound players of the scene from the sounds section of the content. The clip names
 * listed there become one map from name to clip, and the clip fields of the players are then
 * looked up in that map, so fields that give the same name share one clip object. A name outside
 * the map fails the content at the field that used it. The map lasts only for the assembly; the
 * players keep their clips through shared pointers.
 */
#include "assembly/Assembly.h"
#include "content/ContentReader.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "ui/AudioManager.h"
#include "ui/AudioManager_Pitch.h"
#include "ui/SoundSelector.h"

#include <map>
#include <memory>
#include <string>

namespace {
using Clips = std::map<std::string, std::shared_ptr<const AudioClip>>;

Clips NamedClips(const ContentReader& sounds) {
    Clips clips;
    for (const std::string& name : sounds.Strings("clips", 1)) {
        // A name listed twice does no harm here: emplace leaves the first entry, and its clip, in
        // place.
        clips.emplace(name, AudioClip::Named(name));
    }
    return clips;
}

std::shared_ptr<const AudioClip> ClipAt(const ContentReader& player, const std::string& field,
                                        const Clips& clips) {
    auto it = clips.find(player.String(field));
    if (it == clips.end()) {
        // Fail has to leave by an exception, because the return below would otherwise dereference
        // the end iterator.
        player.Fail(field, "the name of one of the clips in /sounds/clips");
    }
    return it->second;
}

// A list the player cycles through: at least one clip, each one of the named clips.
SoundSelector::Clips ClipList(const ContentReader& selector, const std::string& field,
                              const Clips& clips) {
    SoundSelector::Clips list;
    // The content's order is kept and a repeated name is pushed again, so [a, b, a] gives three
    // entries, the first and last sharing one clip.
    for (const std::string& name : selector.Strings(field, 1)) {
        auto it = clips.find(name);
        if (it == clips.end()) {
            selector.Fail(field, "names of clips in /sounds/clips");
        }
        list.push_back(it->second);
    }
    return list;
}
} // namespace

// The players' clips are names only; an audio output is given the samples of each name.
void AssembleAudio(Scene& scene, const ContentReader& content) {
    const ContentReader sounds = content.Child("sounds");
    const Clips clips = NamedClips(sounds);

    GameObject& general = scene.CreateObject("AudioManager");
    general.AddComponent<AudioSource>();
    AudioManager& manager = general.AddComponent<AudioManager>();
    const ContentReader generalClips = sounds.Child("AudioManager");
    manager.touchSpikeClip = ClipAt(generalClips, "touchSpikeClip", clips);
    manager.deathClip = ClipAt(generalClips, "deathClip", clips);
    manager.levelClearClip = ClipAt(generalClips, "levelClearClip", clips);
    manager.waterSplashClip = ClipAt(generalClips, "waterSplashClip", clips);
    manager.diamonCollectClip = ClipAt(generalClips, "diamonCollectClip", clips);
    manager.highJumpClip = ClipAt(generalClips, "highJumpClip", clips);
    manager.brickBreakClip = ClipAt(generalClips, "brickBreakClip", clips);
    manager.buttonClickClip = ClipAt(generalClips, "buttonClickClip", clips);

    // This player has an AudioSource on its own object, separate from the general player's.
    GameObject& pitched = scene.CreateObject("AudioManager_Pitch");
    pitched.AddComponent<AudioSource>();
    AudioManager_Pitch& perfect = pitched.AddComponent<AudioManager_Pitch>();
    perfect.perfectClip = ClipAt(sounds.Child("AudioManager_Pitch"), "perfectClip", clips);

    const ContentReader lists = sounds.Child("SoundSelector");
    SoundSelector& selector = scene.CreateObject("SoundSelector").AddComponent<SoundSelector>();
    selector.pitchClips = ClipList(lists, "pitchClips", clips);
    selector.perfectClips = ClipList(lists, "perfectClips", clips);
    selector.splashClips = ClipList(lists, "splashClips", clips);
}
