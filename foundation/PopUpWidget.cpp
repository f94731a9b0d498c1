#include "foundation/PopUpWidget.h"

#include "engine/core/GameObject.h"
#include "shell/ChangeableColor.h"

ENGINE_DESCRIBE(PopUpWidget, engine::Component, ENGINE_METHOD(Open), ENGINE_METHOD(Close),
                ENGINE_METHOD(BackgroundClose), ENGINE_METHOD(BackButtonClose))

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
