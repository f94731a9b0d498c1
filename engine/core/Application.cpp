#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct AppState {
    int targetFrameRate = -1;
    bool headless = false;
    std::string dataPath;
};
AppState& S() {
    static AppState s;
    return s;
}
}  // namespace

int Application::targetFrameRate() {
    return S().targetFrameRate;
}
void Application::set_targetFrameRate(int fps) {
    S().targetFrameRate = fps;
}
void Application::Quit() {
    if (auto* e = Engine::CurrentOrNull()) e->RequestQuit();
}
bool Application::isHeadless() {
    return S().headless;
}
void Application::set_isHeadless(bool headless) {
    S().headless = headless;
}
const std::string& Application::persistentDataPath() {
    return S().dataPath;
}
void Application::set_persistentDataPath(std::string path) {
    S().dataPath = std::move(path);
}
std::string Application::version() {
    return Program().version;
}
std::string Application::streamingAssetsPath() {
    const Engine* e = Engine::CurrentOrNull();
    return (e ? e->options().contentDir : Program().contentDir) + "/bundles";
}

}  // namespace engine
