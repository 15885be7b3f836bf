#include "assembly/Assembly.h"

void AssembleScene(Scene& scene, const ContentReader& content) {
    AssembleServices(scene, content);
    AssembleLevel(scene, content);
    AssembleFx(scene, content);
    AssembleCore(scene, content);
    AssembleAudio(scene, content);
    AssembleUi(scene, content);
}
