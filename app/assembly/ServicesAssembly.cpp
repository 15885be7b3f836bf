#include "assembly/Assembly.h"
#include "content/ContentReader.h"
#include "platform/scene/Scene.h"
#include "services/Custom_Ostra.h"

void AssembleServices(Scene& scene, const ContentReader&) {
    scene.CreateObject("Custom_Ostra").AddComponent<Custom_Ostra>();
}
