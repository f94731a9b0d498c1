/*
 * Start schedules Go by its described name, so renaming the method means changing that string too;
 * the async flag then picks the loading call.
 */
#include "checks/SceneSwitch.h"

#include "engine/core/Scenes.h"

namespace checks {

using namespace engine;

ENGINE_DESCRIBE(SceneSwitch, Component, ENGINE_FIELD(buildIndex), ENGINE_FIELD(delay), ENGINE_FIELD(async),
                ENGINE_METHOD(Go))

void SceneSwitch::Start() {
    Invoke("Go", delay);
}

void SceneSwitch::Go() {
    if (async)
        SceneManager::LoadSceneAsync(buildIndex);
    else
        SceneManager::LoadScene(buildIndex);
}

}  // namespace checks
