#include "features/tutorials/TutorialScript.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"

ENGINE_DESCRIBE(TutorialScript, engine::Component, ENGINE_METHOD(StartTutorial))

void TutorialScript::StartTutorial() {
    using Hollowbean::GameProgress;
    if (GameProgress::IsTutorialFinished()) return;
    GameProgress::SetTutorialFinished(true);
    engine::Destroy(gameObject());
    // The steps the onboarding walks a new player through leave the first café with a table, a
    // waitress and a working machine; until those steps are built, finishing it leaves that state and
    // opens the café again with it.
    if (GameProgress::GetSeatsLvl() == 0) {
        GameProgress::SetSeatsLvl(2);
        if (GameProgress::GetWaitressLvl() == 0) GameProgress::SetWaitressLvl(1);
        if (GameProgress::GetGeneratorLvl() == 0) GameProgress::SetGeneratorLvl(1);
        Hollowbean::GameManager::LoadScene(Hollowbean::SceneType::Caffeteria);
    } else if (auto* gm = Hollowbean::GameManager::Instance()) {
        // The welcome left the machine and the upgrade buttons hidden for the onboarding.
        gm->SetUIVisible(true);
    }
}

namespace {
struct TutorialScriptStatics {
    TutorialScript::CallbackEvent postCallback;
};
}  // namespace

TutorialScript::CallbackEvent& TutorialScript::TutorialPostCallbackEvent() {
    return engine::ProcessState::Get<TutorialScriptStatics>().postCallback;
}

void TutorialScript::CallbackEvent::Add(engine::ListenerId id, std::function<void(int)> fn) {
    Remove(id);
    listeners_.emplace_back(std::move(id), std::move(fn));
}

void TutorialScript::CallbackEvent::Remove(const engine::ListenerId& id) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
}

void TutorialScript::CallbackEvent::Invoke(int id) const {
    // A copy: a listener may remove itself (a step that ends).
    const auto listeners = listeners_;
    for (const auto& [who, fn] : listeners)
        if (engine::ObjectRegistry::Get(who.owner)) fn(id);
}
