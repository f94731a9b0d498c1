#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Descriptor.h"
#include "engine/core/Engine.h"
#include "engine/core/EventList.h"
#include "engine/core/Log.h"

namespace testing_support {

// Records hook calls and log lines in order, shared by every probe in a test.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    bool Has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
    int IndexOf(const std::string& s) const {
        auto it = std::find(lines.begin(), lines.end(), s);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
    std::string Joined() const {
        std::string out;
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
    static Journal& Get();
};

// Data assets for the loader's tests: a base with a subclass, naming each other.
class Level : public engine::DataAsset {
    ENGINE_ASSET(Level)
  public:
    float cost = 0;
    engine::AssetRef<Level> next;
    int enabledCount = 0;
    void OnEnable() override { ++enabledCount; }
};
class WaiterLevel : public Level {
    ENGINE_ASSET(WaiterLevel)
  public:
    int waiters = 0;
};

// A component that writes each hook it receives as "<label>.<Hook>"; what it does inside a hook
// can be set per test through `on`.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
  public:
    std::string label = "probe";
    int number = 0;
    float speed = 0;
    engine::Handle<engine::GameObject> other;
    engine::Handle<Probe> partner;
    std::vector<engine::Handle<engine::GameObject>> items;
    engine::EventList onFire;
    engine::AssetRef<Level> level;
    std::vector<engine::AssetRef<Level>> levels;

    std::function<void(Probe&, const std::string&)> on;

    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    void OnApplicationPause(bool p) override { Hook(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Hook("Quit"); }

    void Ping() { Journal::Get().Add(label + ".Ping"); }
    void Add(int n) {
        number += n;
        Journal::Get().Add(label + ".Add" + std::to_string(n));
    }

    static bool logUpdates;
    static bool logHooks;  // off: only methods called by name write

  private:
    void Hook(const std::string& hook) {
        if (logHooks && (hook != "Update" || logUpdates)) Journal::Get().Add(label + "." + hook);
        if (on) on(*this, hook);
    }
};

// A fresh engine over a content folder of its own, a journal and a captured log per test.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest();
    ~EngineTest() override;

    // Writes content/<relative> with `text` (JSON).
    void WriteContent(const std::string& relative, const std::string& text);
    void MakeEngine(engine::EngineOptions options = {});
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine_->RunFrame(dt);
    }
    Journal& journal() { return Journal::Get(); }
    bool LogHas(const std::string& fragment) const;

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> log_;
};

}  // namespace testing_support
