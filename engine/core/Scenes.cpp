/*
 * Resolves scenes by build index or name and requests their loading. LoadScene and LoadSceneAsync
 * go through Queue, which checks the scene file and leaves a pending load in the current engine's
 * scene state, while LoadSceneNow has the engine replace the scene within the call.
 */
#include "engine/core/Scenes.h"

#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
SceneManagerState& S() {
    return Engine::Current().scenes();
}

// An index out of range gives an empty name, which callers treat as no such scene.
std::string NameOf(int buildIndex) {
    const auto& list = S().buildList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    return list[buildIndex];
}

// Gives the first match, or -1 for a name outside the build list; such a scene can still load if
// its file exists.
int IndexOf(const std::string& name) {
    const auto& list = S().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

bool Queue(const std::string& name, int index, std::shared_ptr<AsyncOperation> op) {
    if (name.empty() || !SceneManager::Exists(name)) {
        Log::Error("Scene '" + (name.empty() ? std::to_string(index) : name) +
                   "' couldn't be loaded because it is not in the build list or has no file");
        return false;
    }
    PendingLoad load{name, index, std::move(op), Engine::Current().options().asyncLoadFrames};
    // Asynchronous loads line up, but there is one synchronous slot: a second LoadScene made while
    // one is pending replaces it.
    if (load.operation)
        S().pendingAsync.push_back(std::move(load));
    else
        S().pendingSync = std::move(load);
    return true;
}
}  // namespace

void SceneManager::LoadScene(int buildIndex) {
    Queue(NameOf(buildIndex), buildIndex, nullptr);
}
void SceneManager::LoadScene(const std::string& name) {
    Queue(name, IndexOf(name), nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // Callers get null for a refused load, not an operation that never completes.
    if (!Queue(NameOf(buildIndex), buildIndex, op)) return nullptr;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Queue(name, IndexOf(name), op)) return nullptr;
    return op;
}

Scene SceneManager::GetActiveScene() {
    return S().active;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().buildList.size());
}

bool SceneManager::CanLoad(int buildIndex) {
    const std::string name = NameOf(buildIndex);
    return !name.empty() && Exists(name);
}

bool SceneManager::Exists(const std::string& name) {
    std::error_code ec;
    // The error_code overload makes a file system failure read as a missing scene instead of
    // throwing.
    return std::filesystem::is_regular_file(Engine::Current().content().ScenePath(name), ec);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!Exists(name)) {
        Log::Error("Scene '" + name + "' has no file");
        return false;
    }
    return Engine::Current().ReplaceScene(name, IndexOf(name), nullptr);
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    const std::string name = NameOf(buildIndex);
    // Tested here so that the message can give the index, which the overload by name does not
    // know.
    if (name.empty()) {
        Log::Error("No scene has build index " + std::to_string(buildIndex));
        return false;
    }
    return LoadSceneNow(name);
}

}  // namespace engine
