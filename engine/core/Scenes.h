#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Scene {
    int handle = 0;       // 0: no scene
    int buildIndex = -1;  // -1: loaded by name only
    std::string name;
    bool IsValid() const { return handle != 0; }
};

// Progress of an asynchronous scene load: done once the new scene is in place.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
};

struct PendingLoad {
    std::string name;
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
    int framesLeft = 0;
};

struct SceneManagerState {
    std::vector<std::string> buildList;  // scene names by build index
    Scene active;
    int nextHandle = 1;
    std::optional<PendingLoad> pendingSync;
    std::vector<PendingLoad> pendingAsync;
    static constexpr int kPersistentScene = -1;
};

// Scenes by build index (0 is the first scene to run) or by name. Loads replace the active scene at the end
// of the frame: the caller's code after the call still runs.
class SceneManager {
  public:
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    // Whether a scene with this build index exists and can be loaded.
    static bool CanLoad(int buildIndex);
    static bool Exists(const std::string& name);

    // Replaces the active scene now; for start-up and tests. False when the scene is missing.
    static bool LoadSceneNow(const std::string& name);
    static bool LoadSceneNow(int buildIndex);
};

}  // namespace engine
