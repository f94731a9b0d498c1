#include "services/adverts/AdvertPopup.h"

#include "engine/core/ProcessState.h"
#include "features/boosts/FiveSecondSectionManager.h"

AdvertPopup& AdvertPopup::Instance() {
    return engine::ProcessState::Get<AdvertPopup>();
}

void AdvertPopup::Show(Type adType, const std::string& source, Action completeHandler, Action closedHandler,
                       Action failHandler) {
    pending_ = true;
    type_ = adType;
    source_ = source;
    complete_ = std::move(completeHandler);
    closed_ = std::move(closedHandler);
    fail_ = std::move(failHandler);
}

void AdvertPopup::Finish(Action handler) {
    if (!pending_) return;
    pending_ = false;
    complete_ = closed_ = fail_ = nullptr;
    // Every outcome pushes the five-second offer back.
    FiveSecondSectionManager::WatchedAd();
    if (handler) handler();
}

void AdvertPopup::Grant() {
    Finish(complete_);
}
void AdvertPopup::CloseAdvert() {
    Finish(closed_);
}
void AdvertPopup::Fail() {
    Finish(fail_);
}
