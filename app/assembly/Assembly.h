#pragma once

class CharacterSelection;
class ContentReader;
class Scene;
struct PublisherSettings;
class UiLayout;

// Builds the scene from the content, one subsystem at a time, in this order: services,
// level, fx, core (ball, steering, camera, game flow), audio, ui, and last the listeners to
// the ball's landings, which start after the ball.
void AssembleScene(Scene& scene, const ContentReader& content, const PublisherSettings& publisher);

void AssembleServices(Scene& scene, const ContentReader& content,
                      const PublisherSettings& publisher);
void AssembleLevel(Scene& scene, const ContentReader& content);
void AssembleFx(Scene& scene, const ContentReader& content);
void AssembleCore(Scene& scene, const ContentReader& content);
void AssembleAudio(Scene& scene, const ContentReader& content);
void AssembleUi(Scene& scene, const ContentReader& content);
void AssembleLandingReactions(Scene& scene);

// The name of the template of the mark a landing leaves, made with the ball.
inline constexpr const char* kSplashTemplate = "SplashEffectObj";

// The character screen's carousel and fields, once the screen's own controls are built.
void AssembleCharacterScreen(Scene& scene, const ContentReader& content, const UiLayout& ui,
                             CharacterSelection& screen);
