/*
 * Default behaviour of a queued screen: Open and Close forward to PopUpManager, which keeps the
 * queue, while Show and Hide switch the object itself. The background tap and the back key both go
 * through the virtual Close, so a screen that overrides Close changes what they do too.
 */
#include "foundation/PopUpWidget.h"

#include "engine/core/GameObject.h"
#include "features/boosts/FiveSecondSectionManager.h"
#include "shell/ChangeableColor.h"

ENGINE_DESCRIBE(PopUpWidget, engine::Component, ENGINE_METHOD(Open), ENGINE_METHOD(Close),
                ENGINE_METHOD(BackgroundClose), ENGINE_METHOD(BackButtonClose))

// Every screen but the menu pushes the five-second offer's countdown back when it shows and closes.
void PopUpWidget::Show() {
    gameObject()->SetActive(true);
    ChangeableColor::RunAll(gameObject());
    if (type_ != PopUpManager::PopUpType::menu) FiveSecondSectionManager::ClosedOpenedPopUp();
}

void PopUpWidget::Hide() {
    gameObject()->SetActive(false);
}

void PopUpWidget::Open() {
    PopUpManager::Open(type_);
}

void PopUpWidget::Close() {
    PopUpManager::Close();
    if (type_ != PopUpManager::PopUpType::menu) FiveSecondSectionManager::ClosedOpenedPopUp();
}

void PopUpWidget::BackgroundClose() {
    Close();
}

void PopUpWidget::BackButtonClose() {
    Close();
}
