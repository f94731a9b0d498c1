// Frame and scene-load costs of the engine core. Goals: a frame with 10,000 updating components
// under 1 ms; a scene of 2,000 objects loaded under 20 ms; 1,000 routines waiting a frame each
// under 100 us a frame.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Descriptor.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"

namespace {

// The component all three benchmarks share: its Update is one multiply and add, so the timings
// show mostly the engine's cost per component.
class Spinner : public engine::Component {
    ENGINE_COMPONENT(Spinner)
  public:
    float speed = 1;
    float angle = 0;
    engine::Handle<engine::GameObject> target;
    void Update() override { angle += speed * engine::Time::deltaTime(); }
    // Never finishes, so each started routine is still waiting in every measured frame.
    engine::Routine Wait() {
        for (;;) co_await engine::NextFrame();
    }
};
// angle is not listed, as it is running state and the scene file sets only speed and target.
ENGINE_DESCRIBE(Spinner, engine::Component, ENGINE_FIELD(speed), ENGINE_FIELD(target))

std::filesystem::path BenchContent() {
    // A fixed folder whose files are truncated and rewritten on each call, so repeated calls leave
    // the same content.
    auto dir = std::filesystem::temp_directory_path() / "cafe-bench-content";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["Big"]})";
    nlohmann::json objects = nlohmann::json::array();
    // 200 groups with 9 children each make 200 + 200 * 9 = 2000 objects. Item names repeat between
    // groups but group names are unique, so each target names one object.
    for (int i = 0; i < 200; ++i) {
        nlohmann::json group = {{"name", "group" + std::to_string(i)}, {"children", nlohmann::json::array()}};
        for (int k = 0; k < 9; ++k)
            group["children"].push_back(
                {{"name", "item" + std::to_string(k)},
                 {"transform", {{"position", {k, i, 0}}}},
                 {"components",
                  {{{"type", "Spinner"},
                    {"fields", {{"speed", k}, {"target", "group" + std::to_string(i)}}}}}}});
        objects.push_back(group);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // function returns.
    std::ofstream(dir / "scenes" / "Big.json") << nlohmann::json{{"objects", objects}}.dump();
    return dir;
}

void BM_FrameWith10000Updates(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("s")->AddComponent<Spinner>();
    // One frame outside the timed loop, so work done only in the first frame is not measured.
    e.RunFrame(1.0 / 60);
    for (auto _ : state) e.RunFrame(1.0 / 60);
}
BENCHMARK(BM_FrameWith10000Updates)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf2000Objects(benchmark::State& state) {
    engine::EngineOptions o;
    // The content is written before the timed loop, so only loading is measured.
    o.contentDir = BenchContent().string();
    engine::Engine e(o);
    for (auto _ : state) engine::SceneManager::LoadSceneNow("Big");
    state.counters["objects"] = static_cast<double>(e.objectCount());
}
BENCHMARK(BM_LoadSceneOf2000Objects)->Unit(benchmark::kMillisecond);

void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
    engine::Engine e;
    auto* host = engine::GameObject::Create("host")->AddComponent<Spinner>();
    // All the routines run on one host, so a frame has a single Update beside the 1000
    // resumptions.
    for (int i = 0; i < 1000; ++i) host->StartCoroutine(host->Wait());
    e.RunFrame(1.0 / 60);
    for (auto _ : state) e.RunFrame(1.0 / 60);
}
BENCHMARK(BM_FrameWith1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
