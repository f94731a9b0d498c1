#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "foundation/DDebug.h"

namespace Korvel::Helpers {

// Base of a component that the scene holds once. The first one created (or found) is `instance`;
// a later one of the same type neither replaces it nor goes away. Subclasses put their setup in
// Init and call the base when they override Awake, OnApplicationQuit or OnDestroy.
template <class T>
class SceneSingleton : public engine::Component {
  public:
    static T* instance() {
        ProvideInstance();
        return S().self.get();
    }
    static bool exists() { return static_cast<bool>(S().self); }
    static void DestroyInstance() { S().self.reset(); }

    static void ProvideInstance() {
        auto& s = S();
        if (s.self) return;
        if (engine::Engine::CurrentOrNull()) s.self = engine::FindObjectOfType<T>();
        if (s.self) return;
        std::string message = "No instance of singleton of type \"" + FullName() + "\".";
        if (s.destroyed)
            message +=
                "\nRequested component has been destroyed. If it must outlive a scene load, keep its object "
                "with DontDestroyOnLoad.";
        DDebug::LogError(message);
    }

    void Awake() override {
        auto& s = S();
        s.destroyed = false;
        if (!s.self) s.self = static_cast<T*>(this);
        s.self->Init();
    }
    virtual void Init() {}
    void OnApplicationQuit() override { S().self.reset(); }
    void OnDestroy() override {
        S().self.reset();
        S().destroyed = true;
    }

  private:
    struct Statics {
        engine::Handle<T> self;
        bool destroyed = false;
    };
    static Statics& S() { return engine::ProcessState::Get<Statics>(); }

    static std::string FullName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }
};

}  // namespace Korvel::Helpers
