/*
 * Turns the total of likes into a position on the track, a score text, a badge count and an
 * analytics event. A change of likes reaches DisplayLikes through a listener, which copies the
 * total into fame_, moves the slider and prepares a town card whose threshold was just reached.
 * Start builds the threshold list that TrackPosition needs and starts two endless routines, one
 * for the badge and one for analytics. Open, Rewind and their routines move only the scroll view,
 * taking the slider's value as the player's place.
 */
#include "features/towns/PathOfFame.h"

#include <charconv>
#include <cmath>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/towns/PathOfFameManagerScript.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/AnalyticEvents.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/NumberFormatter.h"
#include "shell/ChangeableColor.h"

using Hollowbean::GameManager;
using Hollowbean::GameProgress;

ENGINE_DESCRIBE(PathOfFame, PopUpWidget, ENGINE_FIELD(Background_), ENGINE_FIELD(LockingBackground_),
                ENGINE_FIELD(ClosePopUpButton_), ENGINE_FIELD(CloseMapPopUpButton_),
                ENGINE_FIELD(PathOfFameSlider_), ENGINE_FIELD(PathOfFameMultiplierSlider_),
                ENGINE_FIELD(POFScrollBar_), ENGINE_FIELD(ScrollBarCurveToStart_), ENGINE_FIELD(ScoreText_),
                ENGINE_FIELD(StarMultiplierText_), ENGINE_FIELD(StarActive_), ENGINE_FIELD(StarInactive_),
                ENGINE_FIELD(PadlockClosed_), ENGINE_FIELD(PadlockOpen_), ENGINE_FIELD(PadlockChecked_),
                ENGINE_FIELD(EarnLikeAnimation_), ENGINE_FIELD(ArrowToStart_), ENGINE_FIELD(ArrowToEnd_),
                ENGINE_FIELD(NotificationPOF_), ENGINE_FIELD(NotificationCounter_), ENGINE_FIELD(managerList),
                ENGINE_FIELD(MapCityPopUp_), ENGINE_FIELD(ManagerGO_), ENGINE_METHOD(SetEnterViaTutorial),
                ENGINE_METHOD(SelectCityToTransferViaTutorial), ENGINE_METHOD(CloseMapPopUp),
                ENGINE_METHOD(SetArrowsInteractable), ENGINE_METHOD(CheckPathOfFameNotifications),
                ENGINE_METHOD(Rewind))

namespace {
// Held in process state rather than in the screen, so the city card and the town cards can change
// it without having a PathOfFame object.
struct PathOfFameStatics {
    bool pofStarted = false;
};
PathOfFameStatics& S() {
    return engine::ProcessState::Get<PathOfFameStatics>();
}

// OnEnable and OnDisable pair this with the component's id; both must use the same key or the
// listener would not be found for removal.
constexpr const char* kListenerKey = "path of fame";

// Whole numbers come out without a decimal part: 2 gives "2" and 1.5 gives "1.5". The buffer gets
// no terminating zero, so the string is built from the written range.
std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

void SetActive(const engine::Handle<engine::GameObject>& o, bool value) {
    if (auto* g = o.get()) g->SetActive(value);
}

Hollowbean::WorldsManager* Worlds() {
    auto* gm = GameManager::Instance();
    return gm ? gm->WorldsManager() : nullptr;
}

// The likes threshold of a town index.
float Threshold(int town) {
    auto* worlds = Worlds();
    return worlds ? static_cast<float>(worlds->GetWorldData(town, -1)->GetFame(town)) : 0.0f;
}
}  // namespace

engine::ui::ScrollRect* PathOfFame::ScrollRect() const {
    return POFScrollBar_.get();
}

bool& PathOfFame::isPOFStarted_() {
    return S().pofStarted;
}

// Each town takes 5000 units whatever its number of likes. With thresholds 100 for town 1 and 300
// for town 2, 50 likes give 50 / 100 * 5000 = 2500, and 200 likes give 100 / 200 * 5000 + 5000 =
// 7500.
float PathOfFame::TrackPosition(float f, const std::vector<float>& a, int* readyCard) {
    if (readyCard) *readyCard = -1;
    // The loop below reads up to a[7], so a shorter list cannot be used. The 1 returned is in
    // track units, practically the start of a track of 35000.
    if (a.size() < 8) return 1;
    float v = 0;
    // Each town's segment is filled by the likes between its threshold and the next one; a segment of
    // no length (thresholds not increasing) is never entered, so nothing divides by it.
    if (f < a[1] && a[1] > 0) v = std::max(0.0f, f) / a[1] * kTownSpan;
    for (int i = 1; i <= 6; ++i) {
        if (a[i] <= f && f < a[i + 1]) {
            // A card is reported only within the first five likes from its threshold: for 100 that
            // is from 100 up to, but not including, 105.
            if (readyCard && f < a[i] + 5) *readyCard = i;
            v = (f - a[i]) / (a[i + 1] - a[i]) * kTownSpan + static_cast<float>(i) * kTownSpan;
        }
    }
    if (f > static_cast<float>(nextCity) || !std::isfinite(v)) return 1;
    return v;
}

void PathOfFame::Awake() {
    SetFameStars();
    fame_ = GameManager::fameExp();
    managerFameAmount.clear();
}

// The listener holds a handle instead of a bare pointer, so a call arriving after the screen is
// gone does nothing.
void PathOfFame::OnEnable() {
    engine::Handle<PathOfFame> self(this);
    GameManager::OnFameValuesChange().AddListener({id(), kListenerKey}, [self] {
        if (self) self->DisplayLikes();
    });
}

void PathOfFame::OnDisable() {
    GameManager::OnFameValuesChange().RemoveListener({id(), kListenerKey});
    isAfterIntro_ = false;
    GameProgress::SetCafeFame(GameManager::fameExp());
}

// The first DisplayLikes runs before the thresholds are loaded and so puts the slider at 1; the
// real position appears with the next call after NotificationsSetup.
void PathOfFame::Start() {
    DisplayLikes();
    ShowStarMultiplier();
    NotificationsSetup();
    StartCoroutine(LikesBucketLoop());
}

void PathOfFame::DisplayLikes() {
    fame_ = GameManager::fameExp();
    int ready = -1;
    const float position = isPathOfFameDataLoaded_ ? TrackPosition(fame_, managerFameAmount, &ready) : 1.0f;
    // TrackPosition reports a card already at its exact threshold, while CityReadyToUnlock demands
    // more likes than that, so it is asked as well. It reads fame_ through Fame(), which is why
    // fame_ is refreshed first.
    if (ready >= 0) {
        for (auto& card : managerList)
            if (PathOfFameManagerScript* c = card.get();
                c && c->TownIndex() == ready && c->CityReadyToUnlock())
                c->PrepareCityToUnlock();
    }
    if (auto* slider = PathOfFameSlider_.get()) slider->set_value(position);
    if (auto* score = ScoreText_.get()) score->text = NumberFormatter::FormatNumberToDisplay(fame_);
    if (auto* clip = EarnLikeAnimation_.get(); clip && clip->gameObject()->activeInHierarchy()) clip->Play();
}

void PathOfFame::ShowStarMultiplier() {
    if (auto* slider = PathOfFameMultiplierSlider_.get())
        slider->set_value(static_cast<float>(CalculateStarsFromAllCities()));
    if (auto* t = StarMultiplierText_.get()) t->text = "x" + FloatText(CalculateStarsMultiplier());
}

// Seven active towns plus the closing nextCity entry make eight thresholds, the fewest
// TrackPosition accepts. The badge routine can start before the list is filled, because it asks
// for each threshold directly.
void PathOfFame::NotificationsSetup() {
    StartCoroutine(NotificationsLoop());
    managerFameAmount.clear();
    for (int i = 0; i < GameManager::ActiveTownsNumber(); ++i) managerFameAmount.push_back(Threshold(i));
    managerFameAmount.push_back(static_cast<float>(nextCity));
    isPathOfFameDataLoaded_ = true;
}

engine::Routine PathOfFame::NotificationsLoop() {
    for (;;) {
        // The check below adds to the count, so without this reset the badge would grow every two
        // seconds.
        countNotificationPOF_ = 0;
        CheckPathOfFameCitesToUnlock();
        co_await engine::WaitForSeconds(2);
    }
}

void PathOfFame::CheckPathOfFameNotifications() {
    countNotificationPOF_ = 0;
    SetActive(NotificationPOF_, false);
    CheckPathOfFameCitesToUnlock();
}

void PathOfFame::CheckPathOfFameCitesToUnlock() {
    // Town 0 is left out because it is open from the start. The comparison is strict, as on the
    // cards: with a threshold of 100, 100 likes do not count and 101 do.
    for (int i = 1; i < GameManager::ActiveTownsNumber(); ++i) {
        if (Threshold(i) < GameManager::fameExp() && !GameProgress::IsCafeUnlocked(i)) {
            SetActive(NotificationPOF_, true);
            countNotificationPOF_ += 1;
        }
    }
    if (countNotificationPOF_ == 0) SetActive(NotificationPOF_, false);
    if (auto* t = NotificationCounter_.get()) t->text = FloatText(countNotificationPOF_);
}

engine::Routine PathOfFame::LikesBucketLoop() {
    for (;;) {
        co_await engine::WaitForSeconds(5);
        CheckAnalyticEventsLikes();
    }
}

// Splits the way to the next town into thirds and reports each third once as it is entered. From
// 100 to 400 likes a third is 100: at 150 likes 250 remain, bucket 1; at 250 likes 150 remain,
// bucket 2; at 350 likes 50 remain, bucket 3. A remainder exactly on an edge matches no bucket and
// sends nothing.
void PathOfFame::CheckAnalyticEventsLikes() {
    // Without the worlds each threshold would read as 0 and the thirds would have no length.
    if (!GameManager::Instance() || !Worlds()) return;
    const int towns = GameManager::ActiveTownsNumber();
    const float likes = GameManager::fameExp();
    int reached = 0;
    for (int i = 1; i < towns; ++i)
        if (likes >= Threshold(i) && Threshold(reached) < Threshold(i)) reached = i;
    // Past the last town's threshold there is no next town to measure towards.
    if (reached >= towns - 1) return;
    const int next = reached + 1;
    const long long span = static_cast<long long>(Threshold(next) - Threshold(reached)) / 3;
    const float remaining = Threshold(next) - likes;
    const float s = static_cast<float>(span);
    int bucket = 0;
    if (0 < remaining && remaining < s)
        bucket = 3;
    else if (s < remaining && remaining < 2 * s)
        bucket = 2;
    else if (2 * s < remaining && remaining < 3 * s)
        bucket = 1;
    if (bucket == 0) return;
    const std::string key = std::to_string(next) + "_" + std::to_string(bucket);
    // The last key sent is stored, for example "2_3" for town 2 in its last third, so the
    // five-second routine does not repeat the event, even after a restart.
    if (engine::PlayerPrefs::GetString("FameSavedModel", "0_0") == key) return;
    engine::PlayerPrefs::SetString("FameSavedModel", key);
    const std::vector<AnalyticsParameter> params{{"Likes", static_cast<double>(likes)}};
    AnalyticEvents::SendNiceEvent(AnalyticEvents::EventType::FameModel, "", &params);
}

void PathOfFame::Open() {
    auto* gm = GameManager::Instance();
    if (!gm || !gm->IsTutorialFinished() || gm->IsBoostTutorialRunning()) return;
    PopUpWidget::Open();
    // Read and cleared at once, so the tutorial's target applies to a single opening; the routine
    // gets its own copy.
    const bool viaTutorial = IsEnterViaTutorial_;
    IsEnterViaTutorial_ = false;
    StartCoroutine(OpeningScroll(0.1f, viaTutorial));
}

// Starts at the far end and glides back to the player's place, at a speed that would cross the
// whole track in 1.5 seconds. A slider value of 7000 gives the target 7000 / 35000 = 0.2, reached
// after about 1.2 seconds.
engine::Routine PathOfFame::OpeningScroll(float delay, bool viaTutorial) {
    isAfterIntro_ = false;
    float p = 1;
    if (auto* scroll = POFScrollBar_.get()) scroll->set_horizontalNormalizedPosition(p);
    const auto* slider = PathOfFameSlider_.get();
    const float target = viaTutorial ? 0.15f
                                     : (slider ? slider->value() : 0.0f) /
                                           static_cast<float>(PATH_OF_FAME_SLIDER_VALUE_MAX_VALUE);
    co_await engine::WaitForSeconds(delay);
    while (p >= target) {
        co_await engine::WaitForEndOfFrame();
        // The scroll view is fetched again after each wait, since it may have gone in the
        // meantime.
        if (auto* scroll = POFScrollBar_.get()) scroll->set_horizontalNormalizedPosition(p);
        p -= engine::Time::deltaTime() / 1.5f;
    }
    isAfterIntro_ = true;
}

void PathOfFame::Rewind() {
    StartCoroutine(RewindRoutine());
}

// Adds up frame time in u until it reaches 1. The default curve falls from 1 to 0 over that range,
// which brings the view to the start of the track.
engine::Routine PathOfFame::RewindRoutine() {
    const auto* slider = PathOfFameSlider_.get();
    const float t =
        (slider ? slider->value() : 0.0f) / static_cast<float>(PATH_OF_FAME_SLIDER_VALUE_MAX_VALUE);
    float u = 0;
    do {
        u += engine::Time::deltaTime();
        co_await engine::WaitForSeconds(0.001f);
        if (auto* scroll = POFScrollBar_.get())
            scroll->set_horizontalNormalizedPosition(ScrollBarCurveToStart_.Evaluate(u) * (1 - t + t * u));
    } while (u < 1);
}

void PathOfFame::Show() {
    SetActive(Background_, true);
    if (auto* bg = Background_.get()) ChangeableColor::RunAll(bg);
    ShowStarMultiplier();
    DisplayLikes();
}

void PathOfFame::Hide() {
    SetActive(Background_, false);
    PopUpManager::BackgroundSetActive(false);
}

// Uses the likes as of the last DisplayLikes, and the same strict comparison as the claim itself,
// so the tutorial does not send the player to a claim that would be refused.
bool PathOfFame::IsTutorialReady() const {
    return fame_ > Threshold(1) && !GameProgress::IsCafeUnlocked(1);
}

void PathOfFame::SelectCityToTransferViaTutorial() {
    auto* refs = CaffeeReferences::Instance();
    if (PathOfFameManagerScript* card = refs ? refs->PathOfFameManager() : nullptr) card->ClaimNewCity(1);
}

// Child 1 is town 1 because each card moves itself to the sibling index of its town in Awake. With
// fewer than two children there is no such card.
engine::GameObject* PathOfFame::GetCityObjectForTutorial() const {
    engine::GameObject* cards = ManagerGO_.get();
    if (!cards || cards->transform().childCount() < 2) return nullptr;
    return cards->transform().GetChild(1)->gameObject();
}

// Undoes the four switches made when a town card opened the city card, so a change to one side
// needs the same change on the other.
void PathOfFame::CloseMapPopUp() {
    SetActive(MapCityPopUp_, false);
    SetActive(CloseMapPopUpButton_, false);
    SetActive(ClosePopUpButton_, true);
    SetActive(LockingBackground_, false);
}

void PathOfFame::SetArrowsInteractable(bool state) {
    for (const auto& arrow : {ArrowToStart_, ArrowToEnd_})
        if (engine::GameObject* o = arrow.get())
            if (auto* b = o->GetComponent<engine::ui::Button>()) b->interactable = state;
}

int PathOfFame::CalculateStarsFromAllCities() const {
    return GameProgress::GetAllStarsFromPrestige();
}
float PathOfFame::CalculateStarsMultiplier() const {
    return GameProgress::GetCafeFameMultiplier();
}
// Awake calls this before Start shows the multiplier read by CalculateStarsMultiplier.
void PathOfFame::SetFameStars() {
    GameProgress::SetCafeFameMultiplier();
}
