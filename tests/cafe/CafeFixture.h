#pragma once
#include <gtest/gtest.h>

#include <string>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/platform/DeviceClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/PopUpWidget.h"
#include "services/consent/Agreements.h"

// The shipped café scene in a fresh engine, with the log captured and a manual device clock.
class CafeTest : public ::testing::Test {
  protected:
    CafeTest() {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { log_.emplace_back(m); });
        clock_ = std::make_shared<engine::ManualClock>(
            engine::DateTime::FromParts(2026, 3, 2, 10, 0, 0, engine::DateTimeKind::Utc));
        engine::Clocks::Set(clock_);
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
    }
    ~CafeTest() override {
        engine_.reset();
        engine::Log::ResetSink();
    }
    void LoadCafe() { ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Caffeteria")); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame(1.0 / 60);
    }
    // The welcome waits for its button, and on a first run for the consent and age panels before
    // it: a test that starts on a first visit answers them (consent given, an adult).
    static void CloseWelcome() {
        if (CaffeeReferences* refs = CaffeeReferences::Instance())
            if (Agreements* agreements = refs->Agreements()) agreements->AnswerShownPanel();
        if (PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::welcome))
            PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::welcome)->Close();
    }
    // Runs frames until the start-up has settled: no screen open and the floor's fast-forward over
    // (at most 400 frames). With `answerWelcome` a showing welcome is pressed on the way.
    void Settle(bool answerWelcome = false) {
        for (int i = 0; i < 400 && (PopUpManager::HowManyPopUpsOpen() > 0 || engine::Time::timeScale() != 1);
             ++i) {
            if (answerWelcome) CloseWelcome();
            Frames(1);
        }
    }
    Hollowbean::GameManager* gm() const { return Hollowbean::GameManager::Instance(); }
    // Adverts start once consent and the age answer are stored: a test that plays adverts stores both
    // before the café loads.
    static void StoreAdvertConsent() {
        engine::PlayerPrefs::SetInt("GDPR_CONSENT_GIVEN", 1);
        engine::PlayerPrefs::SetInt("IsUserAgeVerified", 1);
    }
    // How the next rewarded advert goes (the simulated SDK; unscripted ones are watched to the end).
    static void ScriptRewarded(engine::SimulatedAdvertSdk::ShowOutcome::Result result) {
        engine::SimulatedAdvertSdk::ShowOutcome outcome;
        outcome.result = result;
        outcome.watchSeconds = 2;
        engine::SimulatedAdvertSdk::Instance().QueueShow(engine::SimulatedAdvertSdk::Kind::Rewarded, outcome);
    }
    // Long enough for a scripted advert to open, play and close.
    void PlayOutAdvert() { Frames(60 * 4); }
    bool LogHas(const std::string& s) const {
        for (auto& l : log_)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::vector<std::string> log_;
};

namespace cafe_test {
// Also below inactive objects (the screens wait inactive): the first name is an active root.
inline engine::GameObject* Find(const std::string& path) {
    const auto slash = path.find('/');
    auto* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    auto* t = root->transform().Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}
inline engine::ui::Text* TextAt(const std::string& path) {
    return Find(path)->GetComponent<engine::ui::Text>();
}
}  // namespace cafe_test
