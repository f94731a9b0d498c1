#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

// One full-screen overlay: shown, then its animators are told "Exit", then hidden.
class LoadingScreen : public engine::Component {
    ENGINE_COMPONENT(LoadingScreen)
  public:
    engine::Handle<engine::GameObject> screen_;
    std::vector<engine::Handle<engine::Animator>> AnimatorList_;

    // Shown at once; `actionWhileLoading` after `timeOfShowing` s; "Exit" after the idle time; hidden,
    // the lock released and `actionAfterLoading` run after the hiding time. Game time throughout.
    engine::Routine Loading(float timeOfShowing, float timeOfIdle, float timeOfHiding,
                            std::function<void()> actionWhileLoading,
                            std::function<void()> actionAfterLoading);
    // The same overlay without raising the lock.
    void Load(float timeOfShowing, float timeOfIdle, float timeOfHiding,
              std::function<void()> actionWhileLoading, std::function<void()> actionAfterLoading);
};

// The café's overlays for changes of place (the clouds) and slow work (the circle), with an input
// lock held for the whole run of an overlay.
class LoadingManager : public engine::Component {
    ENGINE_COMPONENT(LoadingManager)
  public:
    enum class LoadingScreenType { Clouds = 0, Circle = 1 };

    engine::Handle<engine::GameObject> Clouds;
    engine::Handle<engine::GameObject> Circle;
    engine::Handle<engine::GameObject> Lock;  // covers the screen and swallows every tap while active
    std::map<LoadingScreenType, engine::Handle<engine::GameObject>> LoadingScreens;

    void Awake() override;
    static LoadingManager* Instance();
    void Load(LoadingScreenType loadingScreenType, float timeOfShowing, float timeOfIdle, float timeOfHiding,
              std::function<void()> actionWhileLoading, std::function<void()> actionAfterLoading = {});
    void DisableLock();
};

// A trigger for a set of animators.
struct StateSetter {
    ENGINE_RECORD_BODY(StateSetter)
    std::string TriggerName_;
    std::vector<engine::Handle<engine::Animator>> Animators_;
    void SetTriggers() const;
};

// An overlay driven by triggers at its start, idle and exit.
class LoadingScreenObject : public engine::Component {
    ENGINE_COMPONENT(LoadingScreenObject)
  public:
    std::vector<StateSetter> Start_, Idle_, Exit_;
    void SetStart();
    void SetIdle();
    void SetExit();
    void SetKill();
};

class UniLoadingManager;

// One overlay of the universal manager, with its times.
struct LoadingObject {
    ENGINE_RECORD_BODY(LoadingObject)
    enum class LoadingScreenType { MapIn_Out = 0, Kreciolek = 1 };
    std::string Name_;
    LoadingScreenType Type_ = LoadingScreenType::MapIn_Out;
    engine::Handle<LoadingScreenObject> Loading_;
    float EnterTime_ = 0, IdleTime_ = 0, ExitTime_ = 0;

    LoadingScreenType Type() const { return Type_; }
    LoadingScreenObject* Loading() const { return Loading_.get(); }
    float EnterTime() const { return EnterTime_; }
    float IdleTime() const { return IdleTime_; }
    float ExitTime() const { return ExitTime_; }
};

// Static entry to trigger-driven overlays; the newest manager is the one used.
class UniLoadingManager : public engine::Component {
    ENGINE_COMPONENT(UniLoadingManager)
  public:
    using LoadingScreenType = LoadingObject::LoadingScreenType;
    std::vector<LoadingObject> Loadings_;

    void Awake() override;
    void Update() override;
    static UniLoadingManager* THIS();

    // Keeps the overlay until `WaitWhileTrue` turns false.
    static void Load(LoadingScreenType Type, std::function<void()> OnStartLoading,
                     std::function<bool()> WaitWhileTrue, std::function<void()> OnKillLoading);
    // Enter, idle and exit for the descriptor's times.
    static void Load(LoadingScreenType Type, std::function<void()> OnInitialize,
                     std::function<void()> OnStartLoading, std::function<void()> OnFinishLoading,
                     std::function<void()> OnKillLoading);
    static void Load(LoadingScreenType Type, std::function<void()> OnStartLoading);
    static void StopLoadingAll();
    // The first descriptor of that type; null (and an error line) when there is none.
    static LoadingObject* EnumToObject(LoadingScreenType Type);

  private:
    engine::Routine Timed(LoadingScreenType type, std::function<void()> onInitialize,
                          std::function<void()> onStart, std::function<void()> onFinish,
                          std::function<void()> onKill);
    engine::Routine WaitWhileRecipe(LoadingScreenType type, std::function<void()> onStart,
                                    std::function<bool()> waitWhileTrue, std::function<void()> onKill);
};

// A spinner, hidden at first.
class LoadingCircleAnimation : public engine::Component {
    ENGINE_COMPONENT(LoadingCircleAnimation)
  public:
    engine::Handle<engine::GameObject> LoadingCircle_;
    void Start() override;
    void Update() override;
};
