/*
 * Runs full-screen overlays as coroutines, in two independent families. In the first,
 * LoadingManager raises an input lock and starts a timed run on the LoadingScreen of the wanted
 * type; that run fires the caller's callbacks and releases the lock near its end. In the second,
 * static calls on UniLoadingManager find a descriptor by type and step its overlay through start,
 * idle, exit and kill. Both managers are reached through handles in one per-process record, so a
 * static call finds nothing until the manager's Awake has run.
 */
#include "shell/LoadingManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"

ENGINE_DESCRIBE(LoadingScreen, engine::Component, ENGINE_FIELD(screen_), ENGINE_FIELD(AnimatorList_))
ENGINE_DESCRIBE(LoadingManager, engine::Component, ENGINE_FIELD(Clouds), ENGINE_FIELD(Circle),
                ENGINE_FIELD(Lock), ENGINE_METHOD(DisableLock))
ENGINE_DESCRIBE_RECORD(StateSetter, ENGINE_FIELD(TriggerName_), ENGINE_FIELD(Animators_))
ENGINE_DESCRIBE(LoadingScreenObject, engine::Component, ENGINE_FIELD(Start_), ENGINE_FIELD(Idle_),
                ENGINE_FIELD(Exit_), ENGINE_METHOD(SetStart), ENGINE_METHOD(SetIdle), ENGINE_METHOD(SetExit),
                ENGINE_METHOD(SetKill))
ENGINE_DESCRIBE_RECORD(LoadingObject, ENGINE_FIELD(Name_), ENGINE_FIELD(Type_), ENGINE_FIELD(Loading_),
                       ENGINE_FIELD(EnterTime_), ENGINE_FIELD(IdleTime_), ENGINE_FIELD(ExitTime_))
ENGINE_DESCRIBE(UniLoadingManager, engine::Component, ENGINE_FIELD(Loadings_))
ENGINE_DESCRIBE(LoadingCircleAnimation, engine::Component, ENGINE_FIELD(LoadingCircle_))

namespace {
struct LoadingStatics {
    engine::Handle<LoadingManager> instance;
    engine::Handle<UniLoadingManager> uni;
};
LoadingStatics& S() {
    return engine::ProcessState::Get<LoadingStatics>();
}
void Run(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

// ---- LoadingScreen

engine::Routine LoadingScreen::Loading(float timeOfShowing, float timeOfIdle, float timeOfHiding,
                                       std::function<void()> actionWhileLoading,
                                       std::function<void()> actionAfterLoading) {
    // With times 1, 2 and 0.5 the first action runs about 1 s in, "Exit" is set at 3 s, and the
    // overlay is hidden and the last action run at 3.5 s.
    if (auto* s = screen_.get()) s->SetActive(true);
    co_await engine::WaitForSeconds(timeOfShowing);
    // A missing action is only logged: the run must go on, because its end is where the screen is
    // hidden and the lock released.
    if (actionWhileLoading)
        actionWhileLoading();
    else
        engine::Log::Error("LoadingScreen: an overlay was started without its action while loading");
    co_await engine::WaitForSeconds(timeOfIdle);
    for (auto& a : AnimatorList_)
        if (a) a->SetTrigger("Exit");
    co_await engine::WaitForSeconds(timeOfHiding);
    if (auto* s = screen_.get()) s->SetActive(false);
    // The lock is released before the last callback, so a callback that starts another overlay
    // through LoadingManager keeps the lock raised for it; in the other order this run would
    // switch that lock off.
    if (auto* m = LoadingManager::Instance()) m->DisableLock();
    Run(actionAfterLoading);
}

void LoadingScreen::Load(float timeOfShowing, float timeOfIdle, float timeOfHiding,
                         std::function<void()> actionWhileLoading, std::function<void()> actionAfterLoading) {
    StartCoroutine(Loading(timeOfShowing, timeOfIdle, timeOfHiding, std::move(actionWhileLoading),
                           std::move(actionAfterLoading)));
}

// ---- LoadingManager

void LoadingManager::Awake() {
    auto& s = S();
    if (!s.instance)
        s.instance = this;
    else if (s.instance.get() != this)
        engine::Destroy(gameObject());
    // The map takes copies of the handles, so assigning Clouds or Circle after Awake does not
    // change what Load finds.
    LoadingScreens = {{LoadingScreenType::Clouds, Clouds}, {LoadingScreenType::Circle, Circle}};
}

LoadingManager* LoadingManager::Instance() {
    return S().instance.get();
}

void LoadingManager::Load(LoadingScreenType loadingScreenType, float timeOfShowing, float timeOfIdle,
                          float timeOfHiding, std::function<void()> actionWhileLoading,
                          std::function<void()> actionAfterLoading) {
    if (auto* l = Lock.get()) l->SetActive(true);
    auto* o = LoadingScreens[loadingScreenType].get();
    auto* screen = o ? o->GetComponent<LoadingScreen>() : nullptr;
    if (!screen) {
        engine::Log::Error("LoadingManager: no loading screen for overlay " +
                           std::to_string(static_cast<int>(loadingScreenType)));
        return;
    }
    screen->StartCoroutine(screen->Loading(timeOfShowing, timeOfIdle, timeOfHiding,
                                           std::move(actionWhileLoading), std::move(actionAfterLoading)));
}

void LoadingManager::DisableLock() {
    if (auto* l = Lock.get()) l->SetActive(false);
}

// ---- Trigger-driven overlays

void StateSetter::SetTriggers() const {
    for (auto& a : Animators_)
        if (a) a->SetTrigger(TriggerName_);
}

// Of the four steps only this one activates the object and only SetKill deactivates it, so the
// idle and exit triggers belong between the two.
void LoadingScreenObject::SetStart() {
    gameObject()->SetActive(true);
    for (auto& s : Start_) s.SetTriggers();
}
void LoadingScreenObject::SetIdle() {
    for (auto& s : Idle_) s.SetTriggers();
}
void LoadingScreenObject::SetExit() {
    for (auto& s : Exit_) s.SetTriggers();
}
void LoadingScreenObject::SetKill() {
    gameObject()->SetActive(false);
}

void UniLoadingManager::Awake() {
    S().uni = this;
}

// GetKeyDown is true only in the frame of the press, so T counts only once the enter time has
// passed and the recipe is polling.
void UniLoadingManager::Update() {
    // P raises the spinner overlay and T lets it go, for testers with a keyboard.
    if (engine::Input::GetKeyDown(engine::KeyCode::P))
        Load(
            LoadingScreenType::Kreciolek, nullptr,
            [] { return !engine::Input::GetKeyDown(engine::KeyCode::T); }, nullptr);
}

UniLoadingManager* UniLoadingManager::THIS() {
    return S().uni.get();
}

// Entries are tried in list order, and one whose overlay is gone is passed over for a later entry
// of the same type. A returned descriptor therefore has an overlay, which is why callers use
// Loading() without a test. The pointer leads into the manager's own vector, so it must not
// outlive a change to that list.
LoadingObject* UniLoadingManager::EnumToObject(LoadingScreenType Type) {
    auto* m = THIS();
    if (m)
        for (auto& d : m->Loadings_)
            if (d.Type() == Type && d.Loading()) return &d;
    engine::Log::Error("UniLoadingManager: no overlay for type " + std::to_string(static_cast<int>(Type)));
    return nullptr;
}

void UniLoadingManager::Load(LoadingScreenType Type, std::function<void()> OnStartLoading,
                             std::function<bool()> WaitWhileTrue, std::function<void()> OnKillLoading) {
    auto* m = THIS();
    if (!m || !EnumToObject(Type)) return;
    m->StartCoroutine(m->WaitWhileRecipe(Type, std::move(OnStartLoading), std::move(WaitWhileTrue),
                                         std::move(OnKillLoading)));
}

void UniLoadingManager::Load(LoadingScreenType Type, std::function<void()> OnInitialize,
                             std::function<void()> OnStartLoading, std::function<void()> OnFinishLoading,
                             std::function<void()> OnKillLoading) {
    auto* m = THIS();
    if (!m || !EnumToObject(Type)) return;
    m->StartCoroutine(m->Timed(Type, std::move(OnInitialize), std::move(OnStartLoading),
                               std::move(OnFinishLoading), std::move(OnKillLoading)));
}

void UniLoadingManager::Load(LoadingScreenType Type, std::function<void()> OnStartLoading) {
    Load(Type, {}, std::move(OnStartLoading), {}, {});
}

// Coroutines are stopped before the overlays are hidden, so no suspended recipe can trigger one
// again. Callbacks still pending, OnKillLoading included, are dropped. The types are listed by
// hand, so a new enum value has to be added here too.
void UniLoadingManager::StopLoadingAll() {
    auto* m = THIS();
    if (!m) return;
    m->StopAllCoroutines();
    for (auto type : {LoadingScreenType::MapIn_Out, LoadingScreenType::Kreciolek})
        if (auto* d = EnumToObject(type)) d->Loading()->SetKill();
}

// The descriptor is looked up again after every wait: its overlay may have gone meanwhile.
engine::Routine UniLoadingManager::Timed(LoadingScreenType type, std::function<void()> onInitialize,
                                         std::function<void()> onStart, std::function<void()> onFinish,
                                         std::function<void()> onKill) {
    // With enter, idle and exit times 1, 2 and 0.5, onStart runs about 1 s in, onFinish at 3 s and
    // onKill at 3.5 s.
    Run(onInitialize);
    auto* d = EnumToObject(type);
    if (!d) co_return;
    d->Loading()->SetStart();
    co_await engine::WaitForSeconds(d->EnterTime());
    Run(onStart);
    // The lookup follows the callback because the callback itself may remove the overlay. If it is
    // gone, the recipe ends here and neither onFinish nor onKill runs.
    if (!(d = EnumToObject(type))) co_return;
    d->Loading()->SetIdle();
    co_await engine::WaitForSeconds(d->IdleTime());
    Run(onFinish);
    if (!(d = EnumToObject(type))) co_return;
    d->Loading()->SetExit();
    co_await engine::WaitForSeconds(d->ExitTime());
    // onKill runs while the overlay is still active, and also when the overlay was lost during the
    // exit time.
    Run(onKill);
    if ((d = EnumToObject(type))) d->Loading()->SetKill();
}

engine::Routine UniLoadingManager::WaitWhileRecipe(LoadingScreenType type, std::function<void()> onStart,
                                                   std::function<bool()> waitWhileTrue,
                                                   std::function<void()> onKill) {
    auto* d = EnumToObject(type);
    if (!d) co_return;
    d->Loading()->SetStart();
    co_await engine::WaitForSeconds(d->EnterTime());
    if (!(d = EnumToObject(type))) co_return;
    d->Loading()->SetIdle();
    Run(onStart);
    d->Loading()->SetExit();
    // An empty predicate means no wait at all, so the overlay is removed in the same step.
    if (waitWhileTrue) co_await engine::WaitWhile(waitWhileTrue);
    Run(onKill);
    if ((d = EnumToObject(type))) d->Loading()->SetKill();
}

void LoadingCircleAnimation::Start() {
    if (auto* c = LoadingCircle_.get()) c->SetActive(false);
}

void LoadingCircleAnimation::Update() {
    // F1 shows or hides the spinner, for testers with a keyboard.
    if (!engine::Input::GetKeyDown(engine::KeyCode::F1)) return;
    if (auto* c = LoadingCircle_.get()) c->SetActive(!c->activeSelf());
}
