/*
 * Runs the rate prompt from opening to answer: Open starts DelayButton, which turns the controls
 * on after its wait, and both ways out store the RateAppClicked flag and close the popup.
 * AppRateClick then goes on to open the store page for the platform.
 */
#include "services/consent/RateApp.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/platform/OpenUrl.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/DDebug.h"

ENGINE_DESCRIBE(RateApp, PopUpWidget, ENGINE_FIELD(rateButton_), ENGINE_FIELD(cancelButton_),
                ENGINE_FIELD(lockingBackground_), ENGINE_METHOD(Open), ENGINE_METHOD(Close),
                ENGINE_METHOD(AppRateClick))

void RateApp::Open() {
    // DelayButton sets this back to true after its wait.
    if (lockingBackground_) lockingBackground_->raycastTarget = false;
    PopUpWidget::Open();
    StartCoroutine(DelayButton());
}

engine::Routine RateApp::DelayButton() {
    co_await engine::WaitForSeconds(1.5f);
    if (rateButton_) rateButton_->interactable = true;
    if (cancelButton_) cancelButton_->interactable = true;
    if (lockingBackground_) lockingBackground_->raycastTarget = true;
}

void RateApp::Close() {
    engine::PlayerPrefs::SetInt(RateAppClicked, 1);
    PopUpWidget::Close();
}

void RateApp::AppRateClick() {
    // Stored before the platform is looked at, so the prompt counts as answered even where there
    // is no store page to open.
    engine::PlayerPrefs::SetInt(RateAppClicked, 1);
    PopUpWidget::Close();
    const std::string platform = engine::Application::platform();
    if (platform == "Android")
        engine::OpenUrl::Open(std::string(ANDROID_MARKET_URL) + APPLICATION_ID);
    else if (platform == "IPhonePlayer")
        engine::OpenUrl::Open(APPLE_MARKET_URL);
    else
        Korvel::Helpers::DDebug::LogWarning("Not on device.");
}
