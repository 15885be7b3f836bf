#pragma once

class ContentReader;
class Scene;
struct PublisherSettings;

// Builds the scene from the content, one subsystem at a time, in this order: services,
// level, fx, core (ball, steering, camera, game flow), audio, ui.
void AssembleScene(Scene& scene, const ContentReader& content, const PublisherSettings& publisher);

void AssembleServices(Scene& scene, const ContentReader& content,
                      const PublisherSettings& publisher);
void AssembleLevel(Scene& scene, const ContentReader& content);
void AssembleFx(Scene& scene, const ContentReader& content);
void AssembleCore(Scene& scene, const ContentReader& content);
void AssembleAudio(Scene& scene, const ContentReader& content);
void AssembleUi(Scene& scene, const ContentReader& content);
