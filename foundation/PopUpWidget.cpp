#include "foundation/PopUpWidget.h"

#include "cafe/GameManager.h"
#include "engine/core/GameObject.h"
#include "shell/ChangeableColor.h"

ENGINE_DESCRIBE(PopUpWidget, engine::Component, ENGINE_METHOD(Open), ENGINE_METHOD(Close),
                ENGINE_METHOD(BackgroundClose), ENGINE_METHOD(BackButtonClose))
ENGINE_DESCRIBE(WelcomePopup, PopUpWidget, ENGINE_FIELD(autoCloseTime_), ENGINE_METHOD(Close))

// The town colours and the five-second offer's notice join Show and Close with their own screens.
void PopUpWidget::Show() {
    gameObject()->SetActive(true);
    ChangeableColor::RunAll(gameObject());
}

void PopUpWidget::Hide() {
    gameObject()->SetActive(false);
}

void PopUpWidget::Open() {
    PopUpManager::Open(type_);
}

void PopUpWidget::Close() {
    PopUpManager::Close();
}

void PopUpWidget::BackgroundClose() {
    Close();
}

void PopUpWidget::BackButtonClose() {
    Close();
}

void WelcomePopup::Show() {
    PopUpWidget::Show();
    if (autoCloseTime_ > 0) closing_ = StartCoroutine(CloseLater(autoCloseTime_));
}

engine::Routine WelcomePopup::CloseLater(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    closing_ = {};
    Close();
}

void WelcomePopup::Close() {
    if (closing_) StopCoroutine(closing_);
    closing_ = {};
    PopUpWidget::Close();
    if (Hollowbean::GameManager::CurrentWorld() == 0)
        if (auto* gm = Hollowbean::GameManager::Instance()) gm->Evt_WelcomePopupClosed();
}
