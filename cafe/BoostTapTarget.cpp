#include "cafe/BoostTapTarget.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace Hollowbean {

ENGINE_DESCRIBE(BoostTapTarget, engine::Component, ENGINE_FIELD(onTap))

namespace {
constexpr float kBehind = 100;
}  // namespace

void BoostTapTarget::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || engine::ui::EventSystem::IsPointerOverGameObject()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // The pot stands below the camera's plane (an orthographic view shows it all the same), so the
    // ray starts well behind the camera.
    engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    ray.origin -= ray.direction * kBehind;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit)) return;
    if (hit.gameObject() == gameObject()) onTap.Invoke();
}

}  // namespace Hollowbean
