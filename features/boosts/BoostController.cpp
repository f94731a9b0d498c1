/*
 * Runs the timed boosts: it counts down to the next flying pickup, sends one from the shop's pool,
 * and applies a started boost until its time is up. Update drives this in a fixed order, first the
 * running boost, then a possible tutorial start, then the countdown. SpawnPickup takes the next
 * definition from a sequence and stops the countdown; StartBoost releases it, and the end of a
 * boost sets a fresh cooldown. The boost tutorial uses the same pickups and keeps the normal
 * countdown closed in town 0 while it runs.
 */
#include "features/boosts/BoostController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "cafe/CoffeeShop.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/PickupItem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/boosts/FiveSecondSectionManager.h"
#include "features/rewards/TipsController.h"
#include "features/towns/GameStatistics.h"
#include "features/tutorials/GlobalTutorial.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/PoolController.h"
#include "foundation/PopUpManager.h"
#include "shell/AudioManager.h"

namespace {
// Kept outside the component so that the static accessors work even when no controller exists.
struct BoostControllerStatics {
    engine::Handle<BoostController> instance;
    bool viaTutorial = false;
};
BoostControllerStatics& S() {
    return engine::ProcessState::Get<BoostControllerStatics>();
}

// Each number is an index into the boost definitions, 0 to 3. This text must itself parse, since
// ParseSequence calls itself with it as the fallback and would otherwise never return.
constexpr const char* kDefaultSequence = "[2,1,3,2,1,0,1,3,2,1,0,2,3,1,3,2,1,0,3,0]";

Hollowbean::GameManager* GM() {
    return Hollowbean::GameManager::Instance();
}

// Null without a game manager; callers must test it.
Hollowbean::AudioManager* Audio() {
    Hollowbean::GameManager* gm = GM();
    return gm ? gm->AudioManager() : nullptr;
}

void SetCheckTapHand(bool value) {
    if (Hollowbean::GameManager* gm = GM())
        if (Hollowbean::CoffeeShop* shop = gm->CurrentCoffeeShop()) shop->SetCheckTapHand(value);
}

// A feature tutorial's done flag as the feature tutorials store it.
bool FeatureTutorialDone(const std::string& name) {
    // The key must match the stored one byte for byte. A key that was never written reads as 0, so
    // the tutorial counts as not done.
    return engine::PlayerPrefs::GetInt("GlobalTutorial." + name + ".\xE2\x96\x88IsFullTutorialDone", 0) != 0;
}

// A text with a localization component gets the term and leaves the translation to it; a plain
// text is translated once, at this call.
void SetText(engine::ui::Text* text, const std::string& term) {
    if (!text) return;
    if (auto* loc = text->gameObject()->GetComponent<engine::LocalizedText>())
        loc->SetTerm(term);
    else
        text->text = engine::Localization::GetTranslation(term);
}
}  // namespace

// Running state such as the remaining time and the current boost is not described here; Awake and
// StartBoost set it up.
ENGINE_DESCRIBE_RECORD(BoostController::BoostStats, ENGINE_FIELD(BoostName_),
                       ENGINE_FIELD(LocalizedBoostTitleName_), ENGINE_FIELD(BoostIconTemplate),
                       ENGINE_FIELD(BoostAppearanceTemplate), ENGINE_FIELD(BoostType_),
                       ENGINE_FIELD(BoostDescriptionLocString_), ENGINE_FIELD(BoostNameLocString_),
                       ENGINE_FIELD(BoostAmount_), ENGINE_FIELD(BoostDurationMin_),
                       ENGINE_FIELD(BoostDurationMax_), ENGINE_FIELD(BoostIcon_))
ENGINE_DESCRIBE(BoostController, engine::Component, ENGINE_FIELD(BoostBar_), ENGINE_FIELD(BoostLifetime_),
                ENGINE_FIELD(IconParent_), ENGINE_FIELD(Message_), ENGINE_FIELD(FillDurationAmount_),
                ENGINE_FIELD(BoostsStats_), ENGINE_FIELD(FirstBoostDelay_), ENGINE_FIELD(ShortRoads_),
                ENGINE_FIELD(MediumRoads_), ENGINE_FIELD(LongRoads_), ENGINE_FIELD(TutorialRoad_),
                ENGINE_FIELD(Vignette_), ENGINE_FIELD(TimeBetweenBoostsCurve_),
                ENGINE_METHOD(StartCountingCooldown), ENGINE_METHOD(TutorialSettings),
                ENGINE_METHOD(StartBoostTutorial), ENGINE_METHOD(AfterBoostTutorial),
                ENGINE_METHOD(LockBoostsForTutorial), ENGINE_METHOD(UnlockBoostsAfterTutorial),
                ENGINE_METHOD(set_IsBoostTutorialWorks))

BoostController* BoostController::Instance() {
    return S().instance.get();
}
bool& BoostController::isViaTutorial() {
    return S().viaTutorial;
}
Hollowbean::PickupItem* BoostController::tutorialPickup() const {
    return dynamic_cast<Hollowbean::PickupItem*>(tutorialBoost_.get());
}

// ---- creation and the remote sequence ----

void BoostController::Awake() {
    S().instance = this;
    SetFill(0);
    // The bar is made both transparent and inactive. EndRunningBoost tests for active before it
    // starts a fade.
    if (engine::ui::CanvasGroup* bar = BoostBar_.get()) {
        bar->alpha = 0;
        bar->gameObject()->SetActive(false);
    }
    ReceiveRemoteBoostsSequence();
    // The first wait is this fixed delay; later ones come from the cooldown curve.
    currentTimeBetweenBoosts_ = FirstBoostDelay_;
    icons_.clear();
    // The stored number is the entry used last. The default of -1 makes the first increment land
    // on entry 0.
    currentBoostFromSequenceIndex_ = engine::PlayerPrefs::GetInt(CURRENT_INDEX_KEY, -1);
    isBoostTutorialInProgress_ = false;
    if (BoostsStats_.size() < 4)
        engine::Log::Error("BoostController: " + std::to_string(BoostsStats_.size()) +
                           " boost definitions, four are needed");
}

// The result is never empty, which GetNextBoostFromSequence relies on. "[2, 1]" gives 2 and 1,
// while "[2,,1]" and "[1,]" are refused as a whole because a piece is empty.
std::vector<int> BoostController::ParseSequence(const std::string& text) {
    // "[a,b,...]": the brackets dropped, every piece a whole number. Anything else, or an empty
    // list, would leave the position pointing into nothing: the built-in sequence stands in.
    std::vector<int> out;
    // The shortest valid text is one digit in brackets. Testing the length first also keeps
    // front() and back() from being called on an empty string.
    bool ok = text.size() >= 3 && text.front() == '[' && text.back() == ']';
    if (ok) {
        const std::string body = text.substr(1, text.size() - 2);
        size_t start = 0;
        while (ok) {
            const size_t comma = body.find(',', start);
            std::string piece =
                body.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // For a piece of spaces alone, the search finds nothing and the first erase removes
            // everything; the second then works on an empty string, which is allowed.
            piece.erase(0, piece.find_first_not_of(' '));
            piece.erase(piece.find_last_not_of(' ') + 1);
            int v = 0;
            const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
            // from_chars stops at the first character it cannot use and still reports success, so
            // the end is compared too: "3x" reads 3 but is refused. A number too large for int
            // comes back as an error.
            ok = !piece.empty() && ec == std::errc() && end == piece.data() + piece.size();
            if (ok) out.push_back(v);
            // Tested after the piece is stored, so the one behind the last comma is included.
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    if (ok && !out.empty()) return out;
    engine::Log::Warning("BoostController: the boost sequence \"" + text.substr(0, 64) +
                         "\" is not a list of whole numbers; the built-in one is used");
    return ParseSequence(kDefaultSequence);
}

void BoostController::ReceiveRemoteBoostsSequence() {
    boostsSequence_ = ParseSequence(CloudServicesManager::GetConfigValue("BoostSequence").StringValue());
}

// Needs more than DEFAULT_BOOST definitions, which SpawnPickup checks first. The result refers
// into the definition list.
const BoostController::BoostStats& BoostController::GetNextBoostFromSequence() {
    // With 20 entries, index 19 steps to 20 and wraps to 0. The same test covers a stored index
    // that lies beyond a newer, shorter sequence.
    ++currentBoostFromSequenceIndex_;
    if (currentBoostFromSequenceIndex_ < 0 ||
        currentBoostFromSequenceIndex_ >= static_cast<int>(boostsSequence_.size()))
        currentBoostFromSequenceIndex_ = 0;
    // Saved when the entry is taken, so a pickup the player ignores still moves the sequence on
    // after a restart.
    engine::PlayerPrefs::SetInt(CURRENT_INDEX_KEY, currentBoostFromSequenceIndex_);
    const int entry = boostsSequence_[currentBoostFromSequenceIndex_];
    const int count = static_cast<int>(BoostsStats_.size());
    // An entry without a definition, such as 7 when there are four, uses the default boost.
    return BoostsStats_[entry >= 0 && entry < count ? entry : DEFAULT_BOOST];
}

// ---- the countdown and the pickups ----

bool BoostController::BoostCanShowUp() const {
    // Town 0 needs the boost tutorial finished and not running, and neither the map nor a popup
    // open. Town 1 waits for one feature tutorial, and the other towns have no condition.
    const Hollowbean::GameManager* gm = GM();
    switch (Hollowbean::GameManager::CurrentWorld()) {
        case 0:
            return Hollowbean::GameProgress::IsBoostTutorialFinish() && !isBoostsTutorialWorks_ && gm &&
                   !gm->IsMap() && PopUpManager::HowManyPopUpsOpen() == 0;
        case 1:
            return FeatureTutorialDone("Cantor tutorial");
        default:
            return true;
    }
}

float BoostController::GetBoostCooldown() const {
    Hollowbean::GameProgress::SaveInGameTime();
    const float minutes = static_cast<float>(Hollowbean::GameProgress::InGameTime().TotalMinutes());
    const float seconds = TimeBetweenBoostsCurve_.Evaluate(minutes);
    // A curve authored wrong must not send pickups every frame or never.
    return std::isfinite(seconds) ? std::clamp(seconds, 1.0f, 86400.0f) : 60.0f;
}

// Without a camera the aspect is taken as 9:16, which is 0.5625 and selects the medium roads. An
// aspect of 0.46 selects the short ones and 0.75 the long ones. An empty group falls back to the
// tutorial road.
engine::PathSpline* BoostController::GetAppropriateRoad() const {
    const engine::Camera* cam = engine::Camera::main();
    const float aspect = cam ? cam->aspect() : 0.5625f;
    const auto& roads = aspect <= 0.5f ? ShortRoads_ : aspect <= 0.65f ? MediumRoads_ : LongRoads_;
    if (roads.empty()) return TutorialRoad_.get();
    return roads[engine::Random::Shared().Next(static_cast<int>(roads.size()))].get();
}

void BoostController::SpawnPickup() {
    // Both the sequence lookup and its default need this many definitions.
    if (BoostsStats_.size() <= DEFAULT_BOOST) return;
    currentBoostFromSequence_ = GetNextBoostFromSequence();
    Hollowbean::GameManager* gm = GM();
    Hollowbean::CoffeeShop* shop = gm ? gm->CurrentCoffeeShop() : nullptr;
    Korvel::Pooling::PoolController* pools = shop ? shop->PoolingController() : nullptr;
    auto* pickup =
        pools ? dynamic_cast<Hollowbean::PickupItem*>(pools->GetObject(BOOST_POOLING_ID)) : nullptr;
    if (pickup) {
        pickup->SetupPickupBoost(BoostLifetime_, currentBoostFromSequence_, GetAppropriateRoad());
        ++pickupsSent_;
    }
    // Done even when the pool gave no pickup, so the next Update does not spawn again at once. The
    // countdown now stands still at the lifetime plus 5 seconds, 10 for a lifetime of 5, until the
    // flag is cleared, as StartBoost does.
    waitForPopUpClose_ = true;
    currentTimeBetweenBoosts_ = BoostLifetime_ + 5;
    if (TipsController* tips = TipsController::Instance()) {
        tips->flyingBoost_ = true;
        tips->StartUpdate(2);
    }
}

void BoostController::Update() {
    if (paused_) return;
    const float dt = engine::Time::deltaTime();
    // Handled before the gates below, so a running boost also expires while the map or a popup is
    // open.
    if (boostTime_ > 0) {
        boostTime_ -= dt;
        // The bar shows the share that is left: 3 of 12 seconds gives 0.25. The last step may go
        // below zero, which SetFill clamps.
        SetFill(currentBoostMaxDuration_ > 0 ? boostTime_ / currentBoostMaxDuration_ : 0);
        if (boostTime_ <= 0) EndRunningBoost();
    }
    MaybeStartTutorialItself();
    // Leaving here freezes the countdown where it is; it is not reset.
    if (!BoostCanShowUp()) return;
    if (!waitForPopUpClose_) currentTimeBetweenBoosts_ -= dt;
    if (currentTimeBetweenBoosts_ <= 0) SpawnPickup();
}

void BoostController::EndRunningBoost() {
    // Must come before the fields are cleared, because undoing a time boost needs the amount that
    // was added.
    FinishBoost(currentBoost_, true);
    currentBoost_ = BoostType::NONE;
    currentBoostAmount_ = 0;
    currentBoostMaxDuration_ = 0;
    boostTime_ = 0;
    SetFill(0);
    if (engine::ui::CanvasGroup* bar = BoostBar_.get())
        if (bar->gameObject()->activeInHierarchy())
            StartCoroutine(FadeOutRoutine(engine::Handle<engine::ui::CanvasGroup>(bar), 0.2f, 0, false));
    // Replaces whatever was left of the countdown that ran during the boost.
    currentTimeBetweenBoosts_ = GetBoostCooldown();
}

// The target is fetched from its handle again after each wait, since it may be destroyed while the
// routine sleeps.
engine::Routine BoostController::FadeOutRoutine(engine::Handle<engine::ui::CanvasGroup> target,
                                                float fadeOutTime, float delay, bool useTimeScale) {
    if (delay > 0) {
        if (useTimeScale)
            co_await engine::WaitForSeconds(delay);
        else
            co_await engine::WaitForSecondsRealtime(delay);
    }
    // The fade starts from full opacity whatever the alpha was, and the group stops taking input
    // from its first frame.
    if (engine::ui::CanvasGroup* g = target.get()) {
        g->alpha = 1;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
    float elapsed = 0;
    // With a fade time of 0 the loop is skipped, so the division below never sees a zero.
    while (elapsed < fadeOutTime) {
        co_await engine::NextFrame();
        // Unscaled time keeps the fade at the same speed when the game's time scale changes.
        // EndRunningBoost asks for this.
        elapsed += useTimeScale ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
        engine::ui::CanvasGroup* g = target.get();
        if (!g) co_return;
        // After 0.05 of 0.2 seconds the alpha is 0.75. The last step can fall below zero, so the
        // exact 0 is set after the loop.
        g->alpha = 1 - elapsed / fadeOutTime;
    }
    if (engine::ui::CanvasGroup* g = target.get()) {
        g->alpha = 0;
        g->gameObject()->SetActive(false);
    }
}

void BoostController::SetFill(float v) {
    if (engine::ui::Image* fill = FillDurationAmount_.get()) fill->set_fillAmount(std::clamp(v, 0.0f, 1.0f));
}

// ---- starting and ending a boost ----

void BoostController::StartBoost(int boostId) {
    // An id outside the list becomes the default boost; the second test catches a list too short
    // even for that.
    if (boostId < 0 || boostId >= static_cast<int>(BoostsStats_.size())) boostId = DEFAULT_BOOST;
    if (boostId >= static_cast<int>(BoostsStats_.size())) {
        engine::Log::Error("BoostController: no boost " + std::to_string(boostId) + " in the list");
        return;
    }
    const BoostStats boost = BoostsStats_[boostId];
    StartBoost(boost);
    // Written after the call, because the overload sets the index to -1.
    lastStartedIndex_ = boostId;
}

// Starting a boost while another runs replaces it: the old effect is undone first, then time,
// amount and effect are set from the new definition.
void BoostController::StartBoost(const BoostStats& boost) {
    SetCheckTapHand(false);
    Hollowbean::AudioManager::PlaySound(Hollowbean::AudioClips::BoostStart());
    const Hollowbean::AudioManager* audio = Audio();
    // Tested while currentBoost_ still names the old boost. When one is being replaced its
    // duration sound is already playing, and FinishBoost with false does not stop it.
    if (currentBoost_ == BoostType::NONE && !(audio && audio->IsSoundsMute()))
        Hollowbean::AudioManager::PlayBoostDurationSound();
    // Uses the old type and amount, so it has to run before both are overwritten below.
    FinishBoost(currentBoost_, false);

    // A VIP boost shows neither bar nor vignette, though it still gets a duration and runs out in
    // Update.
    if (boost.BoostType_ != BoostType::VIP) {
        SetFill(1);
        if (engine::ui::CanvasGroup* bar = BoostBar_.get()) {
            bar->alpha = 1;
            bar->gameObject()->SetActive(true);
        }
        if (engine::Animator* v = Vignette_.get())
            if (v->gameObject()->activeInHierarchy()) v->SetBool("Running", true);
    }
    currentBoost_ = boost.BoostType_;
    // A reversed or broken range is brought to a few seconds rather than a boost that never ends.
    float lo = boost.BoostDurationMin_, hi = boost.BoostDurationMax_;
    // A range of 20 to 10 becomes 20 to 20, and two NaN values become 0 to 0.
    if (!std::isfinite(lo) || lo < 0) lo = 0;
    if (!std::isfinite(hi) || hi < lo) hi = lo;
    // The minimum of 0.1 matters: Update ends a boost only if its time was above zero, so a boost
    // starting at 0 would never be ended there.
    currentBoostMaxDuration_ = boostTime_ = std::max(0.1f, engine::Random::Shared().Range(lo, hi));
    currentBoostAmount_ = std::isfinite(boost.BoostAmount_) ? boost.BoostAmount_ : 1;
    SetText(Message_.get(), boost.LocalizedBoostTitleName_);
    ShowIcon(boost);

    // The statistic is counted even when there is no game manager to apply the effect. Profit
    // boosts set a factor, whereas time boosts add an amount that is later subtracted.
    switch (boost.BoostType_) {
        case BoostType::PROFITS:
            GameStatistics::Set(Achievement::Type::UsedBoosts,
                                GameStatistics::Get(Achievement::Type::UsedBoosts) + 1);
            if (Hollowbean::GameManager* gm = GM()) gm->SetProfitsBoost(currentBoostAmount_);
            break;
        case BoostType::TIMESCALE:
            GameStatistics::Set(Achievement::Type::UsedBoosts,
                                GameStatistics::Get(Achievement::Type::UsedBoosts) + 1);
            if (Hollowbean::GameManager* gm = GM()) gm->AddTimeBoost(currentBoostAmount_);
            break;
        case BoostType::VIP:
            GameStatistics::Set(Achievement::Type::ServedVIP,
                                GameStatistics::Get(Achievement::Type::ServedVIP) + 1);
            if (Hollowbean::GameManager* gm = GM()) gm->CreateVIP(currentBoostAmount_);
            break;
        default:
            break;
    }
    // Lets the countdown run again after SpawnPickup stopped it.
    waitForPopUpClose_ = false;
    ++boostsStarted_;
    lastStarted_ = boost.BoostType_;
    lastStartedIndex_ = -1;
}

// Icons are created once per template name and then switched on and off. A boost without a
// template leaves them all hidden.
void BoostController::ShowIcon(const BoostStats& boost) {
    for (auto& icon : icons_)
        if (engine::GameObject* g = icon.get()) g->SetActive(false);
    engine::GameObject* templ = boost.BoostIconTemplate.get();
    if (!templ) return;
    for (auto& icon : icons_)
        if (engine::GameObject* g = icon.get(); g && g->name() == templ->name()) {
            g->SetActive(true);
            newIcon_ = g;
            return;
        }
    engine::GameObject* parent = IconParent_.get();
    if (!parent) return;
    engine::GameObject* icon = engine::Instantiate(templ, &parent->transform(), false);
    // The search above compares names, so the copy must carry the template's exact name to be
    // found next time.
    icon->set_name(templ->name());
    icon->SetActive(true);
    icons_.push_back(icon);
    newIcon_ = icon;
}

// With fromDuration the boost ran out, so the end sound plays, the duration sound stops and the
// tap hand returns. Without it another boost is taking over, and just the effect and the vignette
// are undone.
void BoostController::FinishBoost(BoostType boostType, bool fromDuration) {
    Hollowbean::GameManager* gm = GM();
    if (fromDuration) {
        if (TipsController* tips = TipsController::Instance())
            if (!(gm && gm->IsMap())) tips->StartUpdate(5);
        SetCheckTapHand(true);
        Hollowbean::AudioManager::PlaySound(Hollowbean::AudioClips::BoostEnd());
        Hollowbean::AudioManager::StopBoostDurationSound();
    }
    // The profit factor goes back to 1. A time boost of 2 is undone by adding -2, so
    // currentBoostAmount_ must still hold the finished boost's amount.
    if (gm) {
        if (boostType == BoostType::PROFITS) gm->SetProfitsBoost(1);
        if (boostType == BoostType::TIMESCALE) gm->AddTimeBoost(-currentBoostAmount_);
    }
    if (engine::Animator* v = Vignette_.get())
        if (v->gameObject()->activeInHierarchy()) v->SetBool("Running", false);
}

void BoostController::set_VignetteActive(bool value) {
    engine::Animator* v = Vignette_.get();
    if (!v) return;
    v->gameObject()->SetActive(value);
    // StartBoost skips an inactive vignette, so one shown in the middle of a boost has to be told
    // here that it is running.
    if (value && HasBoost() && currentBoost_ != BoostType::VIP) v->SetBool("Running", true);
}

// ---- the boost tutorial ----

bool BoostController::BoostTutorialCanBeDone() const {
    // The answer turns true at seat level 5. A true answer also reports a watched advert, so this
    // is not a plain query.
    const bool can = Hollowbean::GameProgress::GetSeatsLvl() > 4;
    if (can) FiveSecondSectionManager::WatchedAd();
    return can;
}

void BoostController::set_IsBoostTutorialWorks(bool value) {
    isBoostsTutorialWorks_ = value;
    // The gates of the map, the path of fame and the exchange read this while the tutorial runs.
    isBoostTutorialInProgress_ = value;
}

// The flag is set before the lookup and stays set if no pickup can be sent.
void BoostController::TutorialSettings() {
    isViaTutorial() = true;
    Hollowbean::GameManager* gm = GM();
    Hollowbean::CoffeeShop* shop = gm ? gm->CurrentCoffeeShop() : nullptr;
    Korvel::Pooling::PoolController* pools = shop ? shop->PoolingController() : nullptr;
    auto* pickup =
        pools ? dynamic_cast<Hollowbean::PickupItem*>(pools->GetObject(BOOST_POOLING_ID)) : nullptr;
    if (!pickup || BoostsStats_.size() <= DEFAULT_BOOST) {
        engine::Log::Error("BoostController: no tutorial pickup to send");
        return;
    }
    // Kept so that AfterBoostTutorial can start the boost of this very pickup.
    tutorialBoost_ = pickup;
    pickup->SetupPickupBoost(BoostLifetime_, BoostsStats_[DEFAULT_BOOST], TutorialRoad_.get());
}

void BoostController::StartBoostTutorial() {
    // Set first, because MaybeStartTutorialItself runs from Update and would start the tutorial
    // again in the next frame without it.
    set_IsBoostTutorialWorks(true);
    if (BoostsStats_.size() > DEFAULT_BOOST) currentBoostFromSequence_ = BoostsStats_[DEFAULT_BOOST];
    TutorialSettings();
}

void BoostController::AfterBoostTutorial() {
    if (Hollowbean::GameManager* gm = GM()) gm->UpdatePrices();
    if (Hollowbean::PickupItem* p = tutorialPickup()) p->StartBoost();
    StartCoroutine(WaitForNextPickupThenFinishTutorial());
}

// Finishes in two steps: once waitForPopUpClose_ is set, the tutorial flag is dropped, and 30
// seconds later the tutorial is saved as finished.
engine::Routine BoostController::WaitForNextPickupThenFinishTutorial() {
    engine::Handle<BoostController> self(this);
    co_await engine::WaitUntil([self] { return self && self->waitForPopUpClose_; });
    isViaTutorial() = false;
    co_await engine::WaitForSeconds(30);
    // The controller may be gone after the wait; then nothing is saved and the tutorial remains
    // unfinished.
    if (BoostController* c = self.get()) {
        Hollowbean::GameProgress::SetBoostTutorialFinish(true);
        c->set_IsBoostTutorialWorks(false);
    }
}

void BoostController::FinishBoostTutorialFromOffer() {
    // A second call changes nothing.
    if (Hollowbean::GameProgress::IsBoostTutorialFinish()) return;
    set_IsBoostTutorialWorks(false);
    Hollowbean::GameProgress::SetBoostTutorialFinish(true);
}

void BoostController::MaybeStartTutorialItself() {
    // Called each unpaused frame, so it leaves early while the tutorial runs or in any town but 0.
    if (isBoostsTutorialWorks_ || Hollowbean::GameManager::CurrentWorld() != 0) return;
    if (Hollowbean::GameProgress::IsBoostTutorialFinish() || !Hollowbean::GameProgress::IsTutorialFinished())
        return;
    const Hollowbean::GameManager* gm = GM();
    if (!gm || gm->IsMap() || gm->IsMapLoading() || PopUpManager::HowManyPopUpsOpen() > 0) return;
    if (GlobalTutorial::IsTutorialRunning()) return;
    if (Hollowbean::GameProgress::GetSeatsLvl() <= 4) return;
    // Asked last because a true answer reports a watched advert; by now nothing else can refuse
    // the start.
    if (BoostTutorialCanBeDone()) StartBoostTutorial();
}

void BoostController::TutorialPickupTapped() {
    // Both flags are needed: once the routine has cleared isViaTutorial, further taps no longer
    // repeat the tutorial step.
    if (isBoostsTutorialWorks_ && isViaTutorial()) AfterBoostTutorial();
}
