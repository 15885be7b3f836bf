#include "ContentReader.h"
#include "assembly/Assembly.h"
#include "level/Platform_Manager.h"
#include "platform/scene/Scene.h"

void AssembleLevel(Scene& scene, const ContentReader&) {
    scene.CreateObject("Platform_Manager").AddComponent<Platform_Manager>();
}
