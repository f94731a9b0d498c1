/*
 * Takes a town from one prestige level to the next and keeps its star screen in step with the
 * stored experience. Start fixes the town and the cost of the next star; after that RefreshSlider
 * runs on the change event while the component is enabled and hands its figures to the star button
 * and the tutorial check. GetStar does not rely on those shown figures: it reads level, cost and
 * experience again, resets the café and has the town opened anew. What must outlive that reload is
 * held in process-wide state instead of in the component.
 */
#include "features/towns/Prestige.h"

#include <charconv>
#include <cmath>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/AnalyticEvents.h"
#include "shell/ChangeableColor.h"
#include "shell/LoadingManager.h"
#include "shell/MenuHud.h"

using Hollowbean::GameManager;
using Hollowbean::GameProgress;

ENGINE_DESCRIBE(Prestige, PopUpWidget, ENGINE_FIELD(LockingBackground), ENGINE_FIELD(WarningPopUp),
                ENGINE_FIELD(prestigeSlider_), ENGINE_FIELD(numberOfExperience_), ENGINE_FIELD(FameText_),
                ENGINE_FIELD(getStarButton_), ENGINE_FIELD(getStarText_), ENGINE_FIELD(Background_),
                ENGINE_FIELD(Star1_), ENGINE_FIELD(Star2_), ENGINE_FIELD(Star3_),
                ENGINE_FIELD(ActiveStarImage_), ENGINE_FIELD(InActiveStarImage_), ENGINE_FIELD(Avatar_),
                ENGINE_METHOD(OpenWarningPopUp), ENGINE_METHOD(Evt_GetStar), ENGINE_METHOD(ResetPrestigeKey),
                ENGINE_METHOD(CheckPrestigeTutorialOption))

namespace {
// openOnArrival starts at -1 because 0 is a real town index; a zero default would open the star
// screen on the first visit to town 0.
struct PrestigeStatics {
    int prestigedTownID = 0;
    bool wasPrestigeSet = false;
    int openOnArrival = -1;
};
PrestigeStatics& S() {
    return engine::ProcessState::Get<PrestigeStatics>();
}

// A float in its shortest form ("1200", "2.5").
std::string FloatText(float value) {
    // to_chars writes no terminating zero, so the string is built from the range up to `end`. A
    // failed conversion shows "0".
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// A handle that is unset, or whose object is gone, is skipped, so callers need no check of their
// own.
void SetActive(const engine::Handle<engine::GameObject>& o, bool value) {
    if (auto* g = o.get()) g->SetActive(value);
}

// The avatar's place on the screen of the town of index 2, whose manager is drawn further left.
constexpr glm::vec3 kTown2AvatarPosition{-386, -708, 0};

constexpr const char* kListenerKey = "prestige";
}  // namespace

// Returned by reference into the process state: assigning to the result changes the value every
// later reader gets.
int& Prestige::PrestigedTownID() {
    return S().prestigedTownID;
}
bool& Prestige::wasPrestigeSet() {
    return S().wasPrestigeSet;
}
int& Prestige::OpenOnArrival() {
    return S().openOnArrival;
}

// Depends on CurrentWorldID_, which is 0 until Start sets it; the level itself is not cached, so
// it is right straight after a reset.
int Prestige::Level() const {
    return GameProgress::GetPrestigeLevel(CurrentWorldID_);
}

bool Prestige::IsUpgradeAvailable() const {
    auto* gm = GameManager::Instance();
    if (!gm) return false;
    // Asks the game for the current town instead of using CurrentWorldID_, so the answer does not
    // depend on Start having run. A negative cost means there is no star to reach, and without
    // that test any experience would satisfy the comparison.
    const int town = GameManager::CurrentWorld();
    const int cost = gm->GetPrestigeExperienceLevelCost();
    return GameProgress::GetPrestigeLevel(town) < GameProgress::MaxPrestigeLevel && cost >= 0 &&
           GameProgress::GetCafeExperience(town) >= cost;
}

void Prestige::Start() {
    // Must come first: Level() and the arrival test below both read this field. The requirement is
    // stored before RefreshSlider for the same reason.
    CurrentWorldID_ = GameManager::CurrentWorld();
    experience = static_cast<float>(GameProgress::GetCafeExperience(CurrentWorldID_));
    if (auto* gm = GameManager::Instance())
        requiredExperience = static_cast<float>(gm->GetPrestigeExperienceLevelCost());
    SetStars(Level());
    RefreshSlider();
    if (Level() >= GameProgress::MaxPrestigeLevel)
        if (auto* b = getStarButton_.get()) b->interactable = false;
    if (OpenOnArrival() == CurrentWorldID_) {
        // The request is used up before the screen opens, so a later load of the same town does
        // not open it again.
        OpenOnArrival() = -1;
        PopUpManager::Open(PopUpManager::PopUpType::prestige);
    }
}

void Prestige::OnEnable() {
    engine::Handle<Prestige> self(this);
    // The listener holds a handle and not a bare pointer, so a call that comes after this
    // component is gone does nothing. OnDisable must use the same id and key pair to remove it.
    GameManager::OnPrestigeValuesChange().AddListener({id(), kListenerKey}, [self] {
        if (self) self->RefreshSlider();
    });
}

void Prestige::OnDisable() {
    GameManager::OnPrestigeValuesChange().RemoveListener({id(), kListenerKey});
}

void Prestige::SetStars(int level) {
    // A level outside 0 to 3 leaves the screen as it was. Level 2 lights the stars at k 0 and 1
    // and keeps the experience texts; level 3 lights all three and hides the texts, as there is no
    // next star to count towards.
    if (level < 0 || level > 3) return;
    const engine::Handle<engine::ui::Image> stars[] = {Star1_, Star2_, Star3_};
    for (int k = 0; k < 3; ++k)
        if (auto* star = stars[k].get()) star->sprite = k < level ? ActiveStarImage_ : InActiveStarImage_;
    const bool more = level < 3;
    if (auto* t = numberOfExperience_.get()) t->gameObject()->SetActive(more);
    if (auto* t = FameText_.get()) t->gameObject()->SetActive(more);
}

void Prestige::RefreshSlider() {
    // Experience is read anew on each call, while the requirement is the one Start stored. At
    // level 1 with 2500 of 5000 the slider stands at 0.5 + 1 = 1.5 and the text reads "2500 /
    // 5000".
    const float e = static_cast<float>(GameProgress::GetCafeExperience(GameProgress::CurrentCafe()));
    const float r = requiredExperience;
    const int level = Level();
    // A requirement of nothing (or a missing one) is met at once: no division by it.
    float value = r > 0 ? e / r + static_cast<float>(level) : static_cast<float>(level + 1);
    float shown = e;
    // Surplus experience is capped so that it cannot run into the following level: 6000 of 5000 at
    // level 1 gives 2, not 2.2, and shows "5000 / 5000". The checks below depend on this cap.
    if (e > r) {
        shown = r;
        value = static_cast<float>(level + 1);
    }
    if (auto* slider = prestigeSlider_.get()) slider->set_value(std::isfinite(value) ? value : 0.0f);
    if (auto* t = numberOfExperience_.get()) t->text = FloatText(shown) + " / " + FloatText(r);
    CheckStarButton(r, shown, level);
    CheckTutorial(r, shown);
}

void Prestige::CheckStarButton(float required, float shown, int level) {
    SetStars(level);
    auto* button = getStarButton_.get();
    auto* label = getStarText_.get();
    // Exact float equality is enough here, because RefreshSlider caps `shown` at `required`: the
    // two are equal once the requirement is reached, and 4999 of 5000 is not.
    if (shown == required && level <= 2) {
        if (button) button->interactable = true;
        if (label) label->gameObject()->SetActive(true);
        if (auto* panel = RightPanel::Instance()) panel->SetMenuNotificationsCount();
        return;
    }
    if (button) button->interactable = false;
    // The label stays visible while the star is still being earned, with the button shut; it goes
    // away at level 3, when the last star has been taken.
    if (label) label->gameObject()->SetActive(!(shown == required && level == 3));
}

void Prestige::CheckTutorial(float required, float shown) {
    auto* gm = GameManager::Instance();
    // This check only raises the flag and never lowers it. As `shown` is capped at `required`, a
    // first star costing less than the minimum does not raise it, however much experience the town
    // has.
    if (shown >= MIN_REQUIRED_EXP_TO_PRESTIGE && shown == required && Level() == 0 && CurrentWorldID_ == 0 &&
        PopUpManager::HowManyPopUpsOpen() == 0 && gm && !gm->IsMap())
        tutorialPrestigeCanBeDone_ = true;
}

void Prestige::CheckPrestigeTutorialOption() {
    auto* gm = GameManager::Instance();
    // Unlike CheckTutorial this can also clear the flag, and it looks only at level, town, open
    // pop-ups and map, not at experience.
    tutorialPrestigeCanBeDone_ =
        Level() == 0 && CurrentWorldID_ == 0 && PopUpManager::HowManyPopUpsOpen() == 0 && gm && !gm->IsMap();
}

void Prestige::OpenWarningPopUp() {
    SetActive(WarningPopUp, true);
    SetActive(LockingBackground, true);
}

bool Prestige::GetStar() {
    const int level = Level();
    // Without a game manager the cost becomes -1, which the test below refuses, so nothing is
    // reset or counted.
    const int cost = GameManager::Instance() ? GameManager::Instance()->GetPrestigeExperienceLevelCost() : -1;
    if (level >= GameProgress::MaxPrestigeLevel || cost < 0 ||
        GameProgress::GetCafeExperience(CurrentWorldID_) < cost) {
        engine::Log::Error("Prestige: no star is due in town " + std::to_string(CurrentWorldID_) +
                           " (level " + std::to_string(level) + ")");
        return false;
    }
    const int allStars = engine::PlayerPrefs::GetInt("AllPrestigeStars", 0) + 1;
    engine::PlayerPrefs::SetInt("AllPrestigeStars", allStars);
    GameStatistics::Set(Achievement::Type::EarnedPrestigeStars,
                        GameStatistics::Get(Achievement::Type::EarnedPrestigeStars) + 1);
    // The level is read through Level() again further down, so the resets have to come before
    // SetStars and before the new multiplier is fetched.
    GameProgress::ResetForPrestige(CurrentWorldID_);
    GameProgress::ResetCafeExperience(CurrentWorldID_);
    // Likes earned from now on count at the new multiplier, also while the clouds cover the switch.
    GameManager::fameMultiplier() = GameProgress::GetCafeFameMultiplier();
    // Set before the reload is started, since without a loading manager the reload runs inside
    // this very call.
    PrestigedTownID() = CurrentWorldID_;
    wasPrestigeSet() = true;
    SetStars(Level());
    SetActive(WarningPopUp, false);
    SetActive(LockingBackground, false);
    PopUpManager::CloseAll();
    // The floor of this café still runs the old level's tables: it is built anew for the next one,
    // behind the clouds.
    const int town = CurrentWorldID_;
    // Captures the town number alone and not this component, which belongs to the café being
    // replaced and may be gone when the loading screen runs the step. For the same reason the code
    // after it uses only locals.
    auto reload = [town] {
        // The places dressed for this café go with it.
        GameManager::S().AssetsToChange.clear();
        if (auto* gm = GameManager::Instance()) gm->OpenTown(town);
    };
    if (auto* loading = LoadingManager::Instance())
        loading->Load(LoadingManager::LoadingScreenType::Clouds, 1, 1, 0.8f, reload);
    else
        reload();
    const std::vector<AnalyticsParameter> params{{"StarNumber", static_cast<long long>(allStars)}};
    AnalyticEvents::SendNiceEvent(AnalyticEvents::EventType::GetStar, "", &params);
    return true;
}

void Prestige::ResetPrestigeKey() {
    // Acts on the game's current town, not on CurrentWorldID_, and clears level and experience
    // together so that old experience does not count towards a first star.
    GameProgress::ResetPrestigeLevel(GameManager::CurrentWorld());
    GameProgress::ResetCafeExperience(GameManager::CurrentWorld());
}

void Prestige::Show() {
    SetActive(Background_, true);
    if (auto* bg = Background_.get()) ChangeableColor::RunAll(bg);
    if (auto* avatar = Avatar_.get()) {
        auto* gm = GameManager::Instance();
        // The upgraded portrait appears from the first star on. When no town is found the avatar
        // keeps the sprite it has.
        if (World* town = gm && gm->WorldsManager() ? gm->WorldsManager()->GetWorld(-1) : nullptr)
            avatar->sprite = Level() > 0 ? town->BigAvatarUpgraded() : town->BigAvatar();
        if (GameProgress::CurrentCafe() == 2) avatar->transform().set_localPosition(kTown2AvatarPosition);
    }
    RefreshSlider();
}

void Prestige::Hide() {
    SetActive(Background_, false);
}

void Prestige::BackButtonClose() {
    // While the warning is open, going back closes just the warning and its locking background;
    // the star screen itself needs a second press.
    if (auto* warning = WarningPopUp.get(); warning && warning->activeSelf()) {
        SetActive(LockingBackground, false);
        SetActive(WarningPopUp, false);
        return;
    }
    PopUpWidget::BackButtonClose();
}
