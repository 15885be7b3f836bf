#include "ContentReader.h"
#include "assembly/Assembly.h"
#include "core/Camera_Handler.h"
#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

void AssembleCore(Scene& scene, const ContentReader&) {
    GameObject& parent = scene.CreateObject("PlayerParent");
    parent.AddComponent<PlayerParent_Handler>();
    GameObject& ball = scene.CreateObject("Player", &parent);
    ball.AddComponent<Player_Handler>();
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<Camera>();
    camera.AddComponent<Camera_Handler>();
    scene.CreateObject("Game_Manager").AddComponent<Game_Manager>();
}
