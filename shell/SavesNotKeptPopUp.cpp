/*
 * Decides whether the unsaved-progress notice is due and opens it at most once at a time.
 */
#include "shell/SavesNotKeptPopUp.h"

#include "engine/core/ProcessState.h"
#include "engine/storage/PlayerPrefs.h"

ENGINE_DESCRIBE(SavesNotKeptPopUp, PopUpWidget)
ENGINE_DESCRIBE(SavesNotKeptNotice, engine::Component)

namespace {
// Held per process, so the dismissal outlasts the popup object and later café starts stay quiet.
struct SavesNoticeStatics {
    bool closed = false;
};
}  // namespace

bool SavesNotKeptPopUp::Owed() {
    return !engine::PlayerPrefs::NotKeptReason().empty() &&
           !engine::ProcessState::Get<SavesNoticeStatics>().closed;
}

void SavesNotKeptPopUp::Close() {
    // Set before the base class closes, so Owed is already false during that call.
    engine::ProcessState::Get<SavesNoticeStatics>().closed = true;
    PopUpWidget::Close();
}

void SavesNotKeptNotice::Start() {
    if (SavesNotKeptPopUp::Owed() && !PopUpManager::IsPopUpOpened(PopUpManager::PopUpType::savesNotKept))
        PopUpManager::Open(PopUpManager::PopUpType::savesNotKept);
}
