#include "cafe/BoostTapTarget.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace Hollowbean {

ENGINE_DESCRIBE(BoostTapTarget, engine::Component, ENGINE_FIELD(onTap))

void BoostTapTarget::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || engine::ui::EventSystem::IsPointerOverGameObject()) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
    if (hit.gameObject() == gameObject()) onTap.Invoke();
}

}  // namespace Hollowbean
