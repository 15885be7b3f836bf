#include "ContentReader.h"
#include "assembly/Assembly.h"
#include "fx/PerfectEffectHandler.h"
#include "platform/scene/Scene.h"

void AssembleFx(Scene& scene, const ContentReader&) {
    scene.CreateObject("PerfectEffectHandler").AddComponent<PerfectEffectHandler>();
}
