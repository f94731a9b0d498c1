/*
 * Offers the controller's current sequence boost for an ad or for gems, and steps a separate
 * sequence that decides which of the two buttons the next showing has. OnEnable fills in the
 * picture, texts and price, and the button handlers hand the purchase to GameManager. An ad press
 * also stores a step in nextSequenceAction_; Hide carries it out and switches the buttons ahead of
 * the next showing.
 */
#include "features/boosts/BoostPopup.h"

#include <algorithm>
#include <cmath>

#include "cafe/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/boosts/BoostController.h"
#include "features/boosts/FiveSecondSectionManager.h"
#include "foundation/AnalyticEvents.h"
#include "foundation/CloudServicesManager.h"

ENGINE_DESCRIBE(BoostPopup, PopUpWidget, ENGINE_FIELD(BoostForAdButton), ENGINE_FIELD(GemValues),
                ENGINE_FIELD(BoostForGemsButton), ENGINE_FIELD(BoostImage), ENGINE_FIELD(BoostNameText),
                ENGINE_FIELD(BoostDescriptionText), ENGINE_FIELD(SequenceAd), ENGINE_FIELD(SequenceGems),
                ENGINE_METHOD(BoostForAd), ENGINE_METHOD(BoostForGems))

namespace {
// Points into the controller itself, so it shows whatever boost the controller holds at that
// moment; fetch it afresh instead of keeping it. Null without a controller.
const BoostController::BoostStats* Offered() {
    const BoostController* c = BoostController::Instance();
    return c ? &c->CurrentBoostFromSequence() : nullptr;
}

// The event goes out even without a controller, then with an empty Name.
void SendWithName(AnalyticEvents::EventType type) {
    const BoostController::BoostStats* b = Offered();
    const std::vector<AnalyticsParameter> params{{"Name", b ? b->BoostName_ : std::string()}};
    AnalyticEvents::SendNiceEvent(type, "", &params);
}

// An object with a LocalizedText gets the term; a plain text gets the finished translation, which
// stays until the next call.
void SetTerm(engine::ui::Text* text, const std::string& term) {
    if (!text) return;
    if (auto* loc = text->gameObject()->GetComponent<engine::LocalizedText>())
        loc->SetTerm(term);
    else
        text->text = engine::Localization::GetTranslation(term);
}
}  // namespace

int BoostPopup::GemsPrice() {
    const double v = CloudServicesManager::GetConfigValue("BoostForGemsPrice").DoubleValue();
    // A price below one gem would give boosts away; a huge one is held at what a wallet can hold.
    if (!std::isfinite(v) || v < 1) return 1;
    // The cap also keeps the cast within int's range. The fraction is dropped, so 2.9 costs 2
    // gems.
    return static_cast<int>(std::min(v, 999999999.0));
}

void BoostPopup::Awake() {
    // An empty list would leave its showing with no element to read: both buttons stand in.
    for (auto* list : {&SequenceAd, &SequenceGems})
        if (list->empty()) {
            engine::Log::Error("BoostPopup: an empty button sequence; both buttons are offered instead");
            list->push_back(SequenceElement::BOTH);
        }
}

// Runs at each enabling, so a new boost or a changed remote price shows up. Without a controller
// the earlier picture and texts stay, but the price is still written.
void BoostPopup::OnEnable() {
    const BoostController::BoostStats* b = Offered();
    if (b) {
        if (engine::ui::Image* img = BoostImage.get()) img->sprite = b->BoostIcon_;
        SetTerm(BoostNameText.get(), b->BoostNameLocString_);
        SetTerm(BoostDescriptionText.get(), b->BoostDescriptionLocString_);
    }
    const std::string price = std::to_string(GemsPrice());
    for (auto& t : GemValues)
        if (engine::ui::Text* text = t.get()) text->text = price;
}

void BoostPopup::BoostForAd() {
    FiveSecondSectionManager::WatchedAd();
    // Only noted here, for Hide to carry out. It is set before the GameManager call so that it is
    // already in place should that call lead to hiding the offer. A running sequence moves on
    // instead of starting over.
    nextSequenceAction_ = currentSequence_ == SequenceType::NONE ? SequenceAction::CREATE_SEQUENCE_AD
                                                                 : SequenceAction::INCREMENT_SEQUENCE;
    if (Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance()) gm->BoostForAd(-1);
    SendWithName(AnalyticEvents::EventType::BoostBoughtForAd);
}

void BoostPopup::BoostForGems() {
    FiveSecondSectionManager::WatchedAd();
    // The event tells of the press: it goes out whether or not the gems were there.
    if (Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance()) gm->BoostForGems(GemsPrice());
    SendWithName(AnalyticEvents::EventType::BoostBoughtForGems);
}

// The gems counterpart of the choice in BoostForAd: it stores the step and changes neither the
// sequence nor the buttons until Hide.
void BoostPopup::CreateSequenceGems() {
    nextSequenceAction_ = currentSequence_ != SequenceType::NONE ? SequenceAction::INCREMENT_SEQUENCE
                                                                 : SequenceAction::CREATE_SEQUENCE_GEMS;
}

void BoostPopup::Hide() {
    PopUpWidget::Hide();
    if (BoostController* c = BoostController::Instance()) c->FinishBoostTutorialFromOffer();
    // DEFAULT means that no step was stored, as when the offer is dismissed. A running sequence
    // still advances then, and without one nothing changes.
    SequenceAction action = nextSequenceAction_;
    if (action == SequenceAction::DEFAULT)
        action = currentSequence_ != SequenceType::NONE ? SequenceAction::INCREMENT_SEQUENCE
                                                        : SequenceAction::DO_NOTHING;
    SetSequenceNextStep(action);
    // Cleared after use, so one press moves the sequence once.
    nextSequenceAction_ = SequenceAction::DEFAULT;
}

void BoostPopup::Close() {
    PopUpWidget::Close();
    if (BoostController* c = BoostController::Instance()) {
        c->FinishBoostTutorialFromOffer();
        // Clears the controller's wait for this popup; Hide in this class does not, so the wait
        // lasts until Close.
        c->StartCountingCooldown();
    }
    SendWithName(AnalyticEvents::EventType::BoostClosed);
}

// Falls back to SequenceAd when no sequence runs, so callers check currentSequence_ first.
const std::vector<BoostPopup::SequenceElement>& BoostPopup::RunningList() const {
    return currentSequence_ == SequenceType::SEQUENCE_GEMS ? SequenceGems : SequenceAd;
}

// With a SequenceAd of GEMS, BOTH, an ad press leads to a showing with gems only. The next Hide
// moves the index to 1 and shows both, and the one after reaches 2, the list's size, which ends
// the sequence.
void BoostPopup::SetSequenceNextStep(SequenceAction action) {
    switch (action) {
        case SequenceAction::INCREMENT_SEQUENCE:
            ++sequenceIndex_;
            if (sequenceIndex_ >= static_cast<int>(RunningList().size()))
                currentSequence_ = SequenceType::NONE;
            break;
        case SequenceAction::CREATE_SEQUENCE_AD:
            currentSequence_ = SequenceType::SEQUENCE_AD;
            sequenceIndex_ = 0;
            break;
        case SequenceAction::CREATE_SEQUENCE_GEMS:
            currentSequence_ = SequenceType::SEQUENCE_GEMS;
            sequenceIndex_ = 0;
            break;
        default:
            break;
    }
    PrepareElementsForSequence();
}

// Without a sequence both buttons show. Each button is hidden only by the other's element, so at
// least one stays on.
void BoostPopup::PrepareElementsForSequence() {
    bool ad = true, gems = true;
    if (currentSequence_ != SequenceType::NONE) {
        const auto& list = RunningList();
        // The empty check comes first because size() - 1 would wrap around on an empty list.
        const SequenceElement e = list.empty() ? SequenceElement::BOTH
                                               : list[std::clamp<size_t>(sequenceIndex_, 0, list.size() - 1)];
        ad = e != SequenceElement::GEMS;
        gems = e != SequenceElement::AD;
    }
    if (engine::GameObject* g = BoostForAdButton.get()) g->SetActive(ad);
    if (engine::GameObject* g = BoostForGemsButton.get()) g->SetActive(gems);
}
