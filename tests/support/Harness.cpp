/*
 * Gives each test its own temporary content folder, an emptied journal and a captured log, and
 * describes the probe and the level assets to the engine. The journal, the probe's switches and
 * the log sink are shared by the whole process, so the constructor sets them anew. MakeEngine must
 * run before Frames, which uses engine_.
 */
#include "tests/support/Harness.h"

#include <unistd.h>
#include <atomic>

namespace testing_support {

Journal& Journal::Get() {
    static Journal j;
    return j;
}

bool Probe::logUpdates = false;
bool Probe::logHooks = true;

ENGINE_DESCRIBE(Probe, engine::Component, ENGINE_FIELD(label), ENGINE_FIELD(number), ENGINE_FIELD(speed),
                ENGINE_FIELD(other), ENGINE_FIELD(partner), ENGINE_FIELD(items), ENGINE_FIELD(onFire),
                ENGINE_FIELD(level), ENGINE_FIELD(levels), ENGINE_METHOD(Ping), ENGINE_METHOD(Add))

ENGINE_DESCRIBE_ASSET(Level, engine::DataAsset, ENGINE_FIELD(cost), ENGINE_FIELD(next))
ENGINE_DESCRIBE_ASSET(WaiterLevel, Level, ENGINE_FIELD(waiters))

EngineTest::EngineTest() {
    static std::atomic<int> counter{0};
    // The process id separates parallel runs and the counter separates tests within one run.
    dir_ = std::filesystem::temp_directory_path() /
           ("cafe-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "prefabs");
    Journal::Get().lines.clear();
    Probe::logUpdates = false;
    Probe::logHooks = true;
    engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { log_.emplace_back(m); });
}

EngineTest::~EngineTest() {
    // The engine goes first, while the sink that writes to log_ and the content folder still
    // exist.
    engine_.reset();
    engine::Log::ResetSink();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
}

void EngineTest::WriteContent(const std::string& relative, const std::string& text) {
    auto p = dir_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

void EngineTest::MakeEngine(engine::EngineOptions options) {
    engine_.reset();
    options.contentDir = dir_.string();
    engine_ = std::make_unique<engine::Engine>(options);
}

bool EngineTest::LogHas(const std::string& fragment) const {
    for (auto& l : log_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace testing_support
