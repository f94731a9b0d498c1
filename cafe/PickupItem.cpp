/*
 * Runs a boost pickup from its set-up to a tap or to the end of its lifetime. `SetupPickupBoost`
 * re-arms the object, shows the look that fits the boost and places it on the road; `Update` then
 * counts down. A tap and an expiry both fire the "Ending" trigger, and `used_` and `ending_`
 * record which of them happened. The look's `BoostAppearance` passes its start event back to
 * `StartBoost`, which hands over the boost and switches the object off for the next set-up.
 */
#include "cafe/PickupItem.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/SplineWalker.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PathSpline.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/ui/EventSystem.h"
#include "features/boosts/BoostController.h"
#include "features/rewards/TipsController.h"
#include "foundation/AnalyticEvents.h"

namespace Hollowbean {

ENGINE_DESCRIBE(PickupItem, engine::Component, ENGINE_FIELD(InitForceMulitplier_), ENGINE_FIELD(XForceRange_),
                ENGINE_FIELD(YForceRange_), ENGINE_FIELD(ZForceRange_), ENGINE_FIELD(AppearanceParent_),
                ENGINE_FIELD(SplineWalker_), ENGINE_FIELD(lifetime_), ENGINE_METHOD(Clicked),
                ENGINE_METHOD(StartBoost), ENGINE_METHOD(DisableAllAppearances))
ENGINE_DESCRIBE(PickupItemHitbox, engine::Component, ENGINE_FIELD(Target_))
ENGINE_DESCRIBE(BoostAppearance, engine::Component, ENGINE_METHOD(Evt_BoostStart),
                ENGINE_METHOD(Evt_BoostDisappear))

namespace {
struct HitboxList {
    std::vector<engine::Handle<PickupItemHitbox>> list;
};
// A finger resting on the HUD keeps the pickup from taking a tap meant for the screen.
bool AnyTouchOverUI() {
    for (const engine::Touch& t : engine::Input::touches())
        if (engine::ui::EventSystem::IsPointOverUI(t.position)) return true;
    return false;
}
}  // namespace

void PickupItem::Awake() {
    // The list starts empty with the object: a pool copy wakes only when its first setup activates
    // it, and clearing here would drop the appearance that setup has just made.
    if (SplineWalker* walker = SplineWalker_.get()) walker->set_Moving(true);
}

void PickupItem::SetupPickupBoost(float lifetime, const BoostController::BoostStats& boostType,
                                  engine::PathSpline* road) {
    // The object is reused, so both flags may still be set from its last run. Left set, they would
    // make `Clicked` ignore each tap.
    used_ = false;
    ending_ = false;
    if (SplineWalker* walker = SplineWalker_.get()) {
        walker->set_Spline(road);
        walker->ResetProgress();
    }
    pickupItemType_ = PickupItemType::BOOST;
    boostStats_ = boostType;

    // Looks from earlier set-ups stay in the list, so they are hidden first; otherwise two could
    // show at once.
    DisableAllAppearances();
    engine::GameObject* templ = boostType.BoostAppearanceTemplate.get();
    if (!templ) {
        engine::Log::Error("PickupItem: the boost has no appearance template");
    } else {
        // Looks are cached by template name, so two templates with the same name would share one
        // look.
        const int index = CheckForExistingAppearance(templ->name());
        engine::GameObject* look = nullptr;
        if (index < 0) {
            engine::GameObject* parentObj = AppearanceParent_.get() ? AppearanceParent_.get() : gameObject();
            look = engine::Instantiate(templ, &parentObj->transform(), false);
            look->transform().set_localPosition(templ->transform().position());
            look->transform().set_localRotation(templ->transform().rotation());
            look->transform().set_localScale(templ->transform().localScale());
            // The copy must carry the template's exact name, or the next search would miss it and
            // build another one.
            look->set_name(templ->name());
            look->SetActive(true);
            appearances_.push_back(look);
            // Needed just once per copy: a look taken from the list already points to this pickup.
            if (auto* relay = look->GetComponent<BoostAppearance>()) relay->SetupPickupItem(this);
        } else {
            look = appearances_[index].get();
            look->SetActive(true);
        }
        newAppearance_ = look;
        pickupMainAnimator_ = look->GetComponent<engine::Animator>();
    }

    // Control point 0 as the road stores it; the walker takes the pickup onto the road from its next step.
    if (road) transform().set_position(road->GetControlPoint(0));
    lifetime_ = lifetime;
    gameObject()->SetActive(true);
}

void PickupItem::Update() {
    // A negative lifetime means no time limit. The same test ends the countdown: with 0.010 s
    // left, a frame of 0.016 s gives -0.006, `Expire` runs, and the next frame returns here.
    if (paused_ || lifetime_ < 0) return;
    lifetime_ -= engine::Time::deltaTime();
    if (lifetime_ <= 0) Expire();
}

void PickupItem::Expire() {
    if (pickupItemType_ == PickupItemType::BOOST) {
        if (TipsController* tips = TipsController::Instance()) tips->UnsetFlyingBoosts();
        AnalyticEvents::SendSimpleEvent(AnalyticEvents::EventType::BoostIgnored);
        if (BoostController* boosts = BoostController::Instance()) boosts->StartCountingCooldown();
    }
    // Set before the trigger, because the ending look can still call `StartBoost`; this flag is
    // what stops an ignored pickup from giving its boost.
    ending_ = true;
    if (engine::Animator* a = pickupMainAnimator_.get()) a->SetTrigger("Ending");
    if (BoostController::isViaTutorial())
        if (BoostController* boosts = BoostController::Instance()) boosts->TutorialSettings();
}

void PickupItem::Clicked() {
    // Turns away taps on an expired pickup and second taps on a used one.
    if (ending_ || used_) return;
    if (!GameProgress::IsBoostTutorialFinish()) {
        // The tutorial's own pickup: its tap is the tutorial step that opens the offer.
        BoostController* boosts = BoostController::Instance();
        // A tap on the tutorial's pickup that lands on the UI fails this test and waits below like
        // any other early tap.
        if (boosts && boosts->tutorialPickup() == this && !AnyTouchOverUI()) {
            boosts->TutorialPickupTapped();
            return;
        }
        // The tap is held rather than lost. Several early taps start several waits, but the first
        // to get through sets `used_` and the rest stop at the guard above.
        StartCoroutine(WaitForTutorialToFinish());
        return;
    }
    if (AnyTouchOverUI()) return;
    // `isViaTutorial` returns a reference, so this assigns to the shared flag.
    BoostController::isViaTutorial() = false;
    used_ = true;
    if (pickupItemType_ == PickupItemType::BOOST) {
        if (engine::Animator* a = pickupMainAnimator_.get()) a->SetTrigger("Ending");
        if (TipsController* tips = TipsController::Instance()) tips->UnsetFlyingBoosts();
    }
}

engine::Routine PickupItem::WaitForTutorialToFinish() {
    while (!GameProgress::IsBoostTutorialFinish()) co_await engine::NextFrame();
    // Goes through the whole of `Clicked` again, since the pickup may have expired during the wait
    // or a finger may now rest on the UI.
    Clicked();
}

void PickupItem::StartBoost() {
    if (!ending_)
        if (GameManager* gm = GameManager::Instance()) gm->PickupBoost(boostStats_);
    // Switches off in both cases, whether the boost was given or had expired.
    gameObject()->SetActive(false);
}

void PickupItem::DisableAllAppearances() {
    for (auto& a : appearances_)
        if (engine::GameObject* g = a.get()) g->SetActive(false);
}

int PickupItem::CheckForExistingAppearance(const std::string& name) const {
    // Handles whose object is gone are skipped but not removed, so an index stays valid while the
    // list grows at its end. -1 tells the set-up to build a new look.
    for (size_t i = 0; i < appearances_.size(); ++i)
        if (engine::GameObject* g = appearances_[i].get(); g && g->name() == name) return static_cast<int>(i);
    return -1;
}

// One list shared by all hitboxes, held in the process state. It stores handles, so test each for
// null before use.
std::vector<engine::Handle<PickupItemHitbox>>& PickupItemHitbox::THISList() {
    return engine::ProcessState::Get<HitboxList>().list;
}

void PickupItemHitbox::Awake() {
    THISList().push_back(this);
}

void PickupItemHitbox::SwitchCollider(bool value) {
    if (auto* c = gameObject()->GetComponent<engine::SphereCollider>()) c->set_enabled(value);
}

void BoostAppearance::Evt_BoostStart() {
    if (PickupItem* p = parent_.get()) p->StartBoost();
}

void BoostAppearance::Evt_BoostDisappear() {
    // Uses the look's own position, not that of the pickup, so the particle appears where the look
    // is drawn.
    if (GameManager* gm = GameManager::Instance()) gm->ShowBoostDisappearingParticle(transform().position());
}

}  // namespace Hollowbean
