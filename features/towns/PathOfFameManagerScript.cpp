/*
 * Shows one town's card on the path of fame and carries out its taps: claiming the town, going
 * there, opening its details or its star screen. Awake finds the town index, and OnEnable works
 * out the card's state from the likes and the stored progress, so reopening the path refreshes it.
 * PathOfFame can later move a card to its claimable look through PrepareCityToUnlock. Changes of
 * town run behind the cloud screen, and the last claim is kept in state shared by all cards.
 */
#include "features/towns/PathOfFameManagerScript.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/towns/MapCityPOF.h"
#include "features/towns/PathOfFame.h"
#include "features/towns/Prestige.h"
#include "features/towns/WorldsManager.h"
#include "foundation/AnalyticEvents.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/NumberFormatter.h"
#include "shell/LoadingManager.h"

using Hollowbean::GameManager;
using Hollowbean::GameProgress;

ENGINE_DESCRIBE(PathOfFameManagerScript, engine::Component, ENGINE_FIELD(Manager),
                ENGINE_FIELD(StarContainer_), ENGINE_FIELD(LikesAmountContainer_),
                ENGINE_FIELD(RequiredLikesText_), ENGINE_FIELD(CommingSoonContainer_),
                ENGINE_FIELD(ClaimCityContainer_), ENGINE_FIELD(TransferToCityContainer_),
                ENGINE_FIELD(ShowMapCityPopUpContainer_), ENGINE_FIELD(InActiveCity),
                ENGINE_FIELD(ActiveCity), ENGINE_FIELD(PadlockImage_), ENGINE_METHOD(Evt_ClaimNewCity),
                ENGINE_METHOD(OpenMapCityPopUp), ENGINE_METHOD(TransferToCityWithReadyPrestige))

namespace {
// Records the latest claim outside the card, so it can still be read after the card's scene has
// been replaced.
struct CardStatics {
    bool wasCityUnlocked = false;
    int cityUnlockedManagerID = 0;
};
CardStatics& S() {
    return engine::ProcessState::Get<CardStatics>();
}

void SetActive(const engine::Handle<engine::GameObject>& o, bool value) {
    if (auto* g = o.get()) g->SetActive(value);
}

Hollowbean::WorldsManager* Worlds() {
    auto* gm = GameManager::Instance();
    return gm ? gm->WorldsManager() : nullptr;
}

// Null both for an empty handle and for an object without a Button, so one test at the caller
// covers the two cases.
engine::ui::Button* ButtonOf(const engine::Handle<engine::GameObject>& o) {
    return o ? o->GetComponent<engine::ui::Button>() : nullptr;
}

// Runs `whileCovered` behind the clouds, or at once in a scene without the overlays.
void BehindClouds(std::function<void()> whileCovered, std::function<void()> after = {}) {
    if (auto* loading = LoadingManager::Instance()) {
        loading->Load(LoadingManager::LoadingScreenType::Clouds, 1, 1, 0.8f, std::move(whileCovered),
                      std::move(after));
        return;
    }
    // The order is the same as with the overlays, but everything happens before BehindClouds
    // returns. Callers must therefore have set whatever the callbacks need beforehand.
    whileCovered();
    if (after) after();
}
}  // namespace

bool& PathOfFameManagerScript::wasCityUnlocked() {
    return S().wasCityUnlocked;
}
int& PathOfFameManagerScript::cityUnlockedManagerID() {
    return S().cityUnlockedManagerID;
}

// Without the worlds this gives -1, which InPlay rejects, so it does not get used as an index
// there.
int PathOfFameManagerScript::TownIndex() const {
    auto* worlds = Worlds();
    return worlds ? worlds->WorldToWorldId(Manager) : -1;
}

// Guards the lookups that take ManagerID as a town index; a card outside the range is shown as
// coming soon.
bool PathOfFameManagerScript::InPlay() const {
    return ManagerID >= 0 && ManagerID < GameManager::ActiveTownsNumber();
}

PathOfFame* PathOfFameManagerScript::Path() const {
    auto* refs = CaffeeReferences::Instance();
    return refs ? refs->PathOfFame() : nullptr;
}

// Placing the card at its town's index puts the cards in play order, and PathOfFame relies on that
// when it takes child 1 as town 1 for the tutorial. A negative index leaves the card where it is.
void PathOfFameManagerScript::Awake() {
    ManagerID = TownIndex();
    if (ManagerID >= 0) transform().SetSiblingIndex(ManagerID);
}

// The threshold and state must be set before DisplayLikes, which may ask this very card whether it
// is ready to be claimed.
void PathOfFameManagerScript::OnEnable() {
    if (auto* worlds = Worlds()) worldUpgrades = worlds->Worlds();
    Initialise();
    if (PathOfFame* path = Path()) path->DisplayLikes();
    CheckReadyStar();
}

void PathOfFameManagerScript::Start() {
    if (PathOfFame* path = Path()) {
        StarActiveTemplate = path->StarActive();
        StarInActiveTemplate = path->StarInactive();
    }
    if (engine::GameObject* container = StarContainer_.get()) {
        const int level = InPlay() ? GameProgress::GetPrestigeLevel(ManagerID) : 0;
        // Three stars in a fixed order, the earned ones first: level 2 gives two active stars and
        // one inactive. CheckReadyStar depends on this order to find the next star by its index.
        for (int k = 0; k < 3; ++k) {
            engine::GameObject* templ = k < level ? StarActiveTemplate.get() : StarInActiveTemplate.get();
            if (!templ) continue;
            // The copy is switched on explicitly, so it shows even when the template itself is
            // inactive.
            engine::Instantiate(templ, &container->transform())->SetActive(true);
        }
    }
    // Repeated here because the check needs the stars just made; with too few children in the
    // container it returns without doing anything.
    CheckReadyStar();
    engine::Handle<PathOfFameManagerScript> self(this);
    if (auto* go = ButtonOf(TransferToCityContainer_))
        go->onClick.AddListener({id(), "go"}, [self] {
            if (self) self->OpenCityThoughPOF(self->ManagerID);
        });
    if (auto* info = ButtonOf(ShowMapCityPopUpContainer_))
        info->onClick.AddListener({id(), "info"}, [self] {
            if (self) self->OpenMapCityPopUp();
        });
}

// The threshold is loaded first, since ChooseState compares the likes with it. A card outside the
// play order keeps its old value, which does not matter because it is shown as coming soon.
void PathOfFameManagerScript::Initialise() {
    if (InPlay())
        if (auto* worlds = Worlds())
            amountOfFameNeededToUnlockCity_ = worlds->GetWorldData(ManagerID, -1)->GetFame(ManagerID);
    wasGameManagerIsReady_ = true;
    ChooseState();
}

void PathOfFameManagerScript::ShowLocked() {
    SetActive(InActiveCity, true);
    SetActive(ActiveCity, false);
}

void PathOfFameManagerScript::ShowUnlocked() {
    SetActive(InActiveCity, false);
    SetActive(ActiveCity, true);
}

// Likes equal to the threshold still count as locked: for 100, a total of 100 is locked and 101 is
// ready. The likes come from the path's copy when there is one, so the card agrees with the score
// on screen.
bool PathOfFameManagerScript::CityLocked() const {
    const PathOfFame* path = Path();
    const float fame = path ? path->Fame() : GameManager::fameExp();
    return fame <= static_cast<float>(amountOfFameNeededToUnlockCity_) &&
           !GameProgress::IsCafeUnlocked(ManagerID);
}

// The exact counterpart of CityLocked for a town in play other than the first, which needs no
// claim.
bool PathOfFameManagerScript::CityReadyToUnlock() const {
    const PathOfFame* path = Path();
    const float fame = path ? path->Fame() : GameManager::fameExp();
    return InPlay() && ManagerID != 0 && fame > static_cast<float>(amountOfFameNeededToUnlockCity_) &&
           !GameProgress::IsCafeUnlocked(ManagerID);
}

bool PathOfFameManagerScript::CityUnlocked() const {
    return GameProgress::IsCafeUnlocked(ManagerID);
}

// The states are tried in the order coming soon, unlocked, locked, ready, and the first match
// wins. Each branch sets the containers both ways, because the card may come from another state,
// as when a locked town has been claimed since the last opening.
void PathOfFameManagerScript::ChooseState() {
    auto* worlds = Worlds();
    const World* town = worlds && InPlay() ? worlds->GetWorld(ManagerID) : nullptr;
    // A card whose town is not in the play order waits as coming soon.
    const bool comingSoon = !town || town->IsTownWorkInProgress();
    // Cleared for every state up front; the claim button comes back only through
    // PrepareCityToUnlock.
    SetActive(ClaimCityContainer_, false);
    if (comingSoon) {
        SetActive(CommingSoonContainer_, true);
        SetActive(TransferToCityContainer_, false);
        SetActive(ShowMapCityPopUpContainer_, false);
        SetActive(LikesAmountContainer_, false);
        SetActive(StarContainer_, false);
        ShowLocked();
        if (auto* padlock = PadlockImage_.get(); padlock && Path()) padlock->sprite = Path()->PadlockClosed();
        return;
    }
    SetActive(CommingSoonContainer_, false);
    // The first town is always open, whatever its stored flag says.
    if (ManagerID == 0 || CityUnlocked()) {
        ShowUnlocked();
        if (auto* padlock = PadlockImage_.get(); padlock && Path())
            padlock->sprite = Path()->PadlockChecked();
        SetActive(LikesAmountContainer_, false);
        SetActive(StarContainer_, true);
        SetActive(TransferToCityContainer_, true);
        SetActive(ShowMapCityPopUpContainer_, false);
        return;
    }
    SetActive(StarContainer_, false);
    if (CityLocked()) {
        ShowLocked();
        if (auto* padlock = PadlockImage_.get(); padlock && Path()) padlock->sprite = Path()->PadlockClosed();
        SetActive(LikesAmountContainer_, true);
        SetActive(TransferToCityContainer_, false);
        SetActive(ShowMapCityPopUpContainer_, true);
        if (auto* t = RequiredLikesText_.get())
            t->text = NumberFormatter::FormatNumberToDisplay(
                static_cast<long long>(amountOfFameNeededToUnlockCity_), true);
        return;
    }
    // PrepareCityToUnlock does not touch these two containers, so they are switched off here.
    if (CityReadyToUnlock()) {
        SetActive(TransferToCityContainer_, false);
        SetActive(ShowMapCityPopUpContainer_, false);
        PrepareCityToUnlock();
    }
}

// Also called by PathOfFame::DisplayLikes while the likes are within a few of the threshold. It
// just sets fixed states, so repeated calls leave the card the same.
void PathOfFameManagerScript::PrepareCityToUnlock() {
    SetActive(LikesAmountContainer_, false);
    ShowLocked();
    if (auto* padlock = PadlockImage_.get(); padlock && Path()) padlock->sprite = Path()->PadlockOpen();
    SetActive(ClaimCityContainer_, true);
}

// Makes the next star blink once the town has enough experience, and turns the star row into a
// button for it. The prestige level is also the index of the next star: at level 1, child 0 is
// earned and child 1 blinks.
void PathOfFameManagerScript::CheckReadyStar() {
    auto* worlds = Worlds();
    engine::GameObject* container = StarContainer_.get();
    if (!worlds || !container || !InPlay() || !GameProgress::GetIsUnlockedLevelOnIndex(ManagerID)) return;
    const int level = GameProgress::GetPrestigeLevel(ManagerID);
    const int experience = GameProgress::GetCafeExperience(ManagerID);
    // Level 3 means all stars are earned, and the test stands first so that no experience goal is
    // looked up for it. The child count is checked before GetChild(level) because the stars may
    // not have been made yet.
    if (level > 2 || experience < worlds->GetWorldData(ManagerID, level)->PrestigeExperience() ||
        container->transform().childCount() <= level)
        return;
    if (auto* blink = container->transform().GetChild(level)->gameObject()->GetComponent<engine::Animation>())
        blink->Play();
    // Once per card: one tap starts one transfer, however often the path of fame was opened.
    if (readyStarRegistered_) return;
    if (auto* b = container->GetComponent<engine::ui::Button>()) {
        // Set only when a button was really found, so a card without one tries again at the next
        // opening.
        readyStarRegistered_ = true;
        engine::Handle<PathOfFameManagerScript> self(this);
        b->onClick.AddListener({id(), "ready star"}, [self] {
            if (self) self->TransferToCityWithReadyPrestige();
        });
    }
}

void PathOfFameManagerScript::ClaimNewCity() {
    ClaimNewCity(ManagerID);
}

// The town is passed in, so the tutorial can claim town 1 whatever ManagerID this card has. The
// town is stored as unlocked first and opened afterwards.
void PathOfFameManagerScript::ClaimNewCity(int m) {
    auto* worlds = Worlds();
    // Town 0 is refused along with indexes out of range, because it is open from the start.
    if (!worlds || m <= 0 || m >= GameManager::ActiveTownsNumber()) {
        engine::Log::Error("PathOfFame: town " + std::to_string(m) + " cannot be claimed");
        return;
    }
    // Free only once the likes pass the town's threshold, and only once.
    const float threshold = static_cast<float>(worlds->GetWorldData(m, -1)->GetFame(m));
    // Compares with the live total of likes, not the copy held by the path, so an outdated display
    // cannot decide a claim.
    if (GameProgress::IsCafeUnlocked(m) || GameManager::fameExp() <= threshold) {
        engine::Log::Error("PathOfFame: town " + std::to_string(m) + " is not ready to be claimed");
        return;
    }
    SetActive(ClaimCityContainer_, false);
    ShowUnlocked();
    if (auto* padlock = PadlockImage_.get(); padlock && Path()) padlock->sprite = Path()->PadlockChecked();
    // Stored before the badge check below, which would otherwise still count this town as waiting
    // to be claimed.
    GameProgress::SetUnlockedLevel(true, 1, m);
    // Captures the town number alone, so the callback does not need this card when it runs.
    BehindClouds([m] {
        // The places dressed for this café go with it.
        GameManager::S().AssetsToChange.clear();
        if (auto* gm = GameManager::Instance()) gm->OpenTown(m);
    });
    wasCityUnlocked() = true;
    cityUnlockedManagerID() = m;
    if (PathOfFame* path = Path()) {
        path->CheckPathOfFameCitesToUnlock();
        if (engine::GameObject* bg = path->BackGround()) bg->SetActive(false);
    }
    PathOfFame::isPOFStarted_() = false;
    // A claim on the path costs nothing: it is told apart from a purchase with gems.
    const std::vector<AnalyticsParameter> params{{"WorldId", static_cast<long long>(m)},
                                                 {"type", std::string("free")}};
    AnalyticEvents::SendNiceEvent(AnalyticEvents::EventType::UnlockedTown, "", &params);
}

void PathOfFameManagerScript::OpenCityThoughPOF(int managerID) {
    if (auto* gm = GameManager::Instance()) gm->ChooseTown(managerID);
}

void PathOfFameManagerScript::TransferToCityWithReadyPrestige() {
    const int town = ManagerID;
    // The town being played needs no reload: the path closes while the clouds cover it, and the
    // star screen opens afterwards, so the player does not see the switch.
    if (town == GameManager::CurrentWorld()) {
        BehindClouds([] { PopUpManager::ClosePopUp(PopUpManager::PopUpType::pathOfFame); },
                     [] { PopUpManager::Open(PopUpManager::PopUpType::prestige); });
        return;
    }
    // The café of another town is built anew: its star screen opens there once it stands.
    Prestige::OpenOnArrival() = town;
    // The arrival mark above has to be set by now, because without the overlays the town opens
    // inside this call.
    BehindClouds([town] {
        // The places dressed for this café go with it.
        GameManager::S().AssetsToChange.clear();
        if (auto* gm = GameManager::Instance()) gm->OpenTown(town);
    });
}

void PathOfFameManagerScript::SetContainer(engine::GameObject* container, bool state) {
    if (container) container->SetActive(state);
}

// The town is picked before the routine starts, because activating the city card makes it load the
// picked town's data at once.
void PathOfFameManagerScript::OpenMapCityPopUp() {
    MapCityPOF::PickedTown() = ManagerID;
    StartCoroutine(ScrollToCardThenOpen());
}

engine::Routine PathOfFameManagerScript::ScrollToCardThenOpen() {
    // The same scale as the track: town 3 gives 3 * 5000 / 35000, about 0.43 of the way.
    const float target = static_cast<float>(ManagerID) * PathOfFame::kTownSpan /
                         static_cast<float>(PathOfFame::PATH_OF_FAME_SLIDER_VALUE_MAX_VALUE);
    PathOfFame* path = Path();
    engine::ui::ScrollRect* scroll = path ? path->ScrollRect() : nullptr;
    float p = scroll ? scroll->horizontalNormalizedPosition() : target;
    // Fixed before the loop, so the scroll keeps its direction and stops on passing the target
    // instead of swinging around it. The speed would cross the whole track in five seconds.
    const bool forward = p < target;
    do {
        co_await engine::WaitForSeconds(0.001f);
        // The path is looked up again after every wait, because the screen can go while the
        // routine is suspended.
        path = Path();
        if (engine::ui::ScrollRect* s = path ? path->ScrollRect() : nullptr)
            s->set_horizontalNormalizedPosition(p);
        p += (forward ? 1 : -1) * engine::Time::deltaTime() / 5;
    } while (forward ? p <= target : p >= target);
    path = Path();
    if (!path) co_return;
    if (auto* card = path->MapCityPopUp()) {
        card->SetActive(true);
        // Painted once the whole card is active, in the picked town's colours.
        if (auto* city = card->GetComponent<MapCityPOF>()) city->ChangeColorRibbon();
    }
    // The path's close button gives way to the card's own while the card is open; CloseMapPopUp
    // reverses these switches.
    if (auto* close = path->CloseButton()) close->SetActive(false);
    if (auto* closeCard = path->CloseMapPopUpButton()) closeCard->SetActive(true);
    if (auto* locking = path->LockingBackground()) locking->SetActive(true);
}
