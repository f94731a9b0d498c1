/*
 * Simulates an advert SDK on the desktop and picks which SDK the game talks to. A load or show on
 * the main thread updates the unit's state and puts a timed answer on one timeline. The frame hook
 * moves the on-screen advert along, then gives the due answers to a worker job, which settles the
 * state under a lock and queues the callbacks for the main thread. Unit state and the banner flag
 * live in a shared block behind that lock; the timeline, the screen and the scripted queues are
 * touched without it and belong to the main thread.
 */
#include "engine/platform/AdvertSdk.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Executor.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/Reachability.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

namespace {
// The simulation exists from the start and stays when another SDK is installed. It has to be held
// by a shared_ptr, because its timed callbacks and hooks take weak_from_this().
struct SdkSlot {
    std::shared_ptr<SimulatedAdvertSdk> sim = std::make_shared<SimulatedAdvertSdk>();
    std::shared_ptr<AdvertSdk> current;
};
SdkSlot& Slot() {
    return ProcessState::Get<SdkSlot>();
}

// Above everything the game draws: the advert covers the whole screen.
constexpr SortKey kOverlayKey{1 << 30, 0, 0};
// A rewarded advert's close after the reward, the seconds the closing takes headless.
constexpr double kCloseAfterReward = 0.3;
// An interstitial can be skipped after this many seconds.
constexpr double kSkipAfter = 3;

// Offline is read from reachability and not from the mode, so a load also fails when something
// other than Configure has taken the network away.
bool IsOffline() {
    return Reachability::internetReachability() == NetworkReachability::NotReachable;
}
}  // namespace

// The reference is good only while the slot holds that SDK. A caller that keeps it past a
// SetCurrent should hold CurrentShared instead.
AdvertSdk& AdvertSdk::Current() {
    SdkSlot& s = Slot();
    return s.current ? *s.current : *s.sim;
}

std::shared_ptr<AdvertSdk> AdvertSdk::CurrentShared() {
    SdkSlot& s = Slot();
    if (s.current) return s.current;
    return s.sim;
}

// Names each callback list of the class by hand, so a new callback member must be added here too,
// or its subscriptions outlive their owner.
void AdvertSdk::RemoveOwner(uint64_t owner) {
    OnSdkInitialized.Remove(owner);
    OnInterstitialLoaded.Remove(owner);
    OnInterstitialLoadFailed.Remove(owner);
    OnInterstitialFailedToDisplay.Remove(owner);
    OnInterstitialHidden.Remove(owner);
    OnInterstitialClicked.Remove(owner);
    OnInterstitialDisplayed.Remove(owner);
    OnRewardedLoaded.Remove(owner);
    OnRewardedLoadFailed.Remove(owner);
    OnRewardedDisplayed.Remove(owner);
    OnRewardedFailedToDisplay.Remove(owner);
    OnRewardedReceivedReward.Remove(owner);
    OnRewardedHidden.Remove(owner);
    OnRewardedClicked.Remove(owner);
    OnBannerLoaded.Remove(owner);
    OnBannerLoadFailed.Remove(owner);
    OnBannerCollapsed.Remove(owner);
}

void AdvertSdk::SetCurrent(std::shared_ptr<AdvertSdk> sdk) {
    Slot().current = std::move(sdk);
}

// Counting starts at 1, so 0 is not handed out and can stand for "no owner".
uint64_t AdvertSdk::NewOwner() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

SimulatedAdvertSdk& SimulatedAdvertSdk::Instance() {
    return *Slot().sim;
}

SimulatedAdvertSdk::SimulatedAdvertSdk() = default;
SimulatedAdvertSdk::~SimulatedAdvertSdk() = default;

const char* SimulatedAdvertSdk::KindName(Kind kind) {
    switch (kind) {
        case Kind::Rewarded:
            return "rewarded";
        case Kind::Interstitial:
            return "interstitial";
        case Kind::Banner:
            return "banner";
    }
    // Reached only when the value is outside the enum. The switch has no default, which lets a
    // compiler warn when a new kind lacks a name.
    return "?";
}

// The match is exact and case-sensitive: "slow" gives Slow, while "Slow" or an empty name gives
// nullopt.
std::optional<SimulatedAdvertSdk::Mode> SimulatedAdvertSdk::ModeFromName(const std::string& name) {
    if (name == "fill") return Mode::Fill;
    if (name == "nofill") return Mode::NoFill;
    if (name == "fail") return Mode::Fail;
    if (name == "slow") return Mode::Slow;
    if (name == "offline") return Mode::Offline;
    return std::nullopt;
}

// Reads key by key, and one bad value does not stop the rest. With mode "x" and fill_rate 2, both
// keep their defaults and the error holds both messages joined by "; ". Unknown keys are ignored
// without a message.
SimulatedAdvertSdk::Settings SimulatedAdvertSdk::ParseSettings(const nlohmann::json& j, std::string* error) {
    Settings s;
    std::string why;
    auto refuse = [&why](const std::string& what) { why += (why.empty() ? "" : "; ") + what; };
    if (!j.is_object()) {
        if (error) *error = "advert settings are not a JSON object";
        return s;
    }
    if (auto it = j.find("mode"); it != j.end()) {
        const auto mode = it->is_string() ? ModeFromName(it->get<std::string>()) : std::nullopt;
        if (mode)
            s.mode = *mode;
        else
            refuse("\"mode\" must be one of fill, nofill, fail, slow, offline");
    }
    // Seconds and shares: finite, not negative, and a share at most 1.
    auto number = [&](const char* key, double& into, double max) {
        // A missing key returns before any check, so it is no error. The upper bound is inclusive:
        // a fill_rate of 1 is taken, 1.5 is refused and leaves the field as it was.
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
            it->get<double>() > max) {
            refuse(std::string("\"") + key + "\" is out of range");
            return;
        }
        into = it->get<double>();
    };
    number("fill_rate", s.fillRate, 1);
    number("load_seconds", s.loadSeconds, 3600);
    number("watch_seconds", s.watchSeconds, 3600);
    number("banner_refresh_seconds", s.bannerRefreshSeconds, 3600);
    if (auto it = j.find("consent_dialog"); it != j.end()) {
        // A number written as 1.0 is refused as well, since JSON keeps it as a floating-point
        // value.
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 2)
            s.consentDialogState = static_cast<ConsentDialogState>(it->get<int>());
        else
            refuse("\"consent_dialog\" must be 0, 1 or 2");
    }
    // Written on success too, so an empty string means that nothing was refused and an old message
    // in the caller's string is cleared.
    if (error) *error = why;
    return s;
}

// Takes effect for loads and shows made from now on. Answers already on the timeline keep the
// delay and result they were scheduled with.
void SimulatedAdvertSdk::Configure(const Settings& settings) {
    settings_ = settings;
    if (settings_.mode == Mode::Offline) Reachability::Set(NetworkReachability::NotReachable);
}

// The kind's enum value is the index into an array of three queues, so a new kind needs the arrays
// in the header to grow.
void SimulatedAdvertSdk::QueueLoad(Kind kind, LoadOutcome outcome) {
    loads_[static_cast<int>(kind)].push_back(outcome);
}

void SimulatedAdvertSdk::QueueShow(Kind kind, ShowOutcome outcome) {
    shows_[static_cast<int>(kind)].push_back(outcome);
}

std::vector<SimulatedAdvertSdk::Call> SimulatedAdvertSdk::calls() const {
    return calls_;
}

int SimulatedAdvertSdk::CountCalls(const std::string& name) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
}

bool SimulatedAdvertSdk::bannerVisible() const {
    std::lock_guard lock(shared_->m);
    return shared_->bannerVisible;
}

bool SimulatedAdvertSdk::hasUserConsent() const {
    return consent_;
}

double SimulatedAdvertSdk::Now() {
    return Time::realtimeSinceStartup();
}

// Public SDK calls that change something come through here first, which makes sure the frame hook
// is in place before they schedule an answer. Without the hook nothing would deliver the timeline.
void SimulatedAdvertSdk::Record(const char* name, const std::string& unit) {
    EnsureAttached();
    calls_.push_back({name, unit, consent_, ageRestricted_});
}

// Finds the unit or adds it in its idle state. The caller must hold the shared lock, and must not
// keep the reference past it: adding another unit can move the vector's elements.
SimulatedAdvertSdk::UnitState& SimulatedAdvertSdk::UnitOf(Shared& s, Kind kind, const std::string& unit) {
    for (UnitState& u : s.units)
        if (u.kind == kind && u.unit == unit) return u;
    s.units.push_back(UnitState{kind, unit});
    return s.units.back();
}

// ---- the frame: answers due, the advert on screen ----

void SimulatedAdvertSdk::EnsureAttached() {
    // The hook's lambda holds the only lasting strong reference to the token. When an engine goes
    // away and drops its hooks, the token expires, and the next call attaches to the new engine.
    // While it lives, repeated calls add no second hook.
    if (engineToken_.expired()) {
        if (Engine* e = Engine::CurrentOrNull()) {
            auto token = std::make_shared<int>(0);
            engineToken_ = token;
            std::weak_ptr<SimulatedAdvertSdk> weak = weak_from_this();
            e->AddPhaseHook(FramePhase::TimeAdvance, [token, weak] {
                // The weak pointer keeps the engine from extending the SDK's life, and the token
                // comparison silences a hook that is no longer the current one.
                if (auto sdk = weak.lock(); sdk && sdk->engineToken_.lock() == token) sdk->OnFrame();
            });
        }
    }
    // The renderer has its own token, because it can appear later than the engine or be replaced
    // on its own. OnFrame repeats this check, so a late renderer is picked up without another SDK
    // call.
    SceneRenderer* r = SceneRenderer::Current();
    if (r && rendererToken_.expired()) {
        auto token = std::make_shared<int>(0);
        rendererToken_ = token;
        std::weak_ptr<SimulatedAdvertSdk> weak = weak_from_this();
        r->AddContributor([token, weak, r](RenderFrame& frame, RenderResources& resources) {
            auto sdk = weak.lock();
            if (!sdk || sdk->rendererToken_.lock() != token) return;
            const glm::vec2 size = r->backend().canvasSize();
            sdk->Draw(frame, resources, size.x, size.y);
        });
    }
}

// The screen ticks before delivery, so a zero-delay answer it schedules can go out in this frame
// and not a frame later.
void SimulatedAdvertSdk::OnFrame() {
    EnsureAttached();
    const double now = Now();
    TickScreen(now);
    DeliverDue(now);
}

// A negative delay counts as zero. The growing sequence number keeps answers with the same due
// time in the order they were scheduled.
void SimulatedAdvertSdk::Schedule(double delay, std::function<std::function<void()>(Shared&)> settle) {
    timeline_.push_back({Now() + std::max(0.0, delay), ++seq_, std::move(settle)});
}

// The settle step changes no state and merely passes the callback on. The weak pointer is locked
// when the callback runs on the main thread, so an SDK destroyed in between is skipped.
void SimulatedAdvertSdk::ScheduleCallback(double delay, std::function<void(SimulatedAdvertSdk&)> callback) {
    std::weak_ptr<SimulatedAdvertSdk> weak = weak_from_this();
    Schedule(delay, [weak, callback = std::move(callback)](Shared&) -> std::function<void()> {
        return [weak, callback] {
            if (auto sdk = weak.lock()) callback(*sdk);
        };
    });
}

// Moves the due answers off the timeline before anything runs, so each is delivered once. Answers
// due at 1.0 (seq 2), 1.0 (seq 1) and 0.8 (seq 3) are settled as 0.8, then seq 1, then seq 2.
void SimulatedAdvertSdk::DeliverDue(double now) {
    std::vector<Answer> due;
    for (auto it = timeline_.begin(); it != timeline_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timeline_.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Answer& a, const Answer& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // One job for the frame's answers, so the worker hands them over in the order they fell due.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // The job captures the shared block and not the SDK, so it can still finish if the SDK is
    // destroyed while the job is queued.
    Executors::Post([shared = shared_, due = std::move(due), done] {
        std::vector<std::function<void()>> callbacks;
        {
            // The lock covers the settling alone. All of the batch's state is settled before the
            // first callback is queued, so a subscriber sees the state after the whole batch.
            std::lock_guard lock(shared->m);
            for (const Answer& a : due)
                if (auto cb = a.settle(*shared)) callbacks.push_back(std::move(cb));
        }
        for (auto& cb : callbacks) MainThreadDispatcher::Instance().Enqueue(std::move(cb));
        done->set_value();
    });
    // The worker must be running for this wait to end. A test that pumps the executor by hand on
    // this thread has to turn awaitWorker_ off first, or the frame would block here for good.
    if (awaitWorker_) finished.wait();
}

// ---- start-up and consent ----

void SimulatedAdvertSdk::SetSdkKey(const std::string& key) {
    Record("SetSdkKey", "");
    hasKey_ = !key.empty();
}

void SimulatedAdvertSdk::InitializeSdk() {
    Record("InitializeSdk", "");
    // The configuration is copied now, so a Configure between this call and the answer does not
    // change what subscribers receive.
    const Configuration config{settings_.consentDialogState};
    ScheduleCallback(settings_.initSeconds,
                     [config](SimulatedAdvertSdk& sdk) { sdk.OnSdkInitialized.Invoke(config); });
}

void SimulatedAdvertSdk::SetHasUserConsent(bool consent) {
    // Set before Record, so the logged call already carries the new consent value. The age flag
    // below follows the same order.
    consent_ = consent;
    Record("SetHasUserConsent", "");
}

void SimulatedAdvertSdk::SetIsAgeRestrictedUser(bool restricted) {
    ageRestricted_ = restricted;
    Record("SetIsAgeRestrictedUser", "");
}

void SimulatedAdvertSdk::ShowMediationDebugger() {
    Record("ShowMediationDebugger", "");
    Log::Info("advert SDK: the mediation debugger has nothing to show on the desktop");
}

// ---- loads ----

SimulatedAdvertSdk::LoadOutcome SimulatedAdvertSdk::NextLoad(Kind kind) {
    auto& queue = loads_[static_cast<int>(kind)];
    // A scripted outcome is used whole, with its own delay. Mode, load seconds and fill rate do
    // not touch it.
    if (!queue.empty()) {
        LoadOutcome o = queue.front();
        queue.pop_front();
        return o;
    }
    LoadOutcome o;
    o.delay = settings_.loadSeconds;
    switch (settings_.mode) {
        case Mode::Fill:
        // Load handles the missing network before it asks for an outcome, so getting here in
        // Offline mode means the network is reachable and the load fills.
        case Mode::Offline:
            break;
        case Mode::Slow:
            // At least ten seconds: a setting of 0.5 becomes 10, while 30 stays 30.
            o.delay = std::max(settings_.loadSeconds, 10.0);
            break;
        case Mode::NoFill:
            o.result = LoadOutcome::Result::Fail;
            o.errorCode = kNoFill;
            break;
        case Mode::Fail:
            o.result = LoadOutcome::Result::Fail;
            o.errorCode = kInternalError;
            break;
    }
    // A number is drawn only when the load would fill and the rate is below 1. The generator has a
    // fixed seed, so the same run of loads gives the same fills. At a rate of 0.25, a draw of 0.1
    // fills and 0.25 does not.
    if (o.result == LoadOutcome::Result::Fill && settings_.fillRate < 1 &&
        fill_.NextDouble() >= settings_.fillRate) {
        o.result = LoadOutcome::Result::Fail;
        o.errorCode = kNoFill;
    }
    return o;
}

// There are three ways through: a load under way absorbs this one, a ready unit is reported loaded
// again, and an idle unit starts a new request. Just the last of these takes an outcome from the
// script.
void SimulatedAdvertSdk::Load(Kind kind, const std::string& unit) {
    uint64_t token = 0;
    {
        std::lock_guard lock(shared_->m);
        UnitState& u = UnitOf(*shared_, kind, unit);
        if (u.loading) return;  // the answer to the load under way covers this one
        if (!u.ready) {
            u.loading = true;
            // Tokens start at 1, which leaves 0 to mean below that no request was started.
            u.loadToken = token = ++loadTokens_;
        }
    }
    if (token == 0) {  // one is ready: it is reported loaded again
        ScheduleCallback(0, [kind, unit](SimulatedAdvertSdk& sdk) {
            if (kind == Kind::Rewarded) sdk.OnRewardedLoaded.Invoke(unit);
            if (kind == Kind::Interstitial) sdk.OnInterstitialLoaded.Invoke(unit);
            if (kind == Kind::Banner) sdk.OnBannerLoaded.Invoke(unit);
        });
        return;
    }
    LoadOutcome o;
    // Checked when the load is asked for, so losing the network afterwards does not change an
    // answer already scheduled.
    if (IsOffline()) {  // a scripted outcome is kept for when the internet is back
        o.result = LoadOutcome::Result::Fail;
        o.errorCode = kNetworkError;
        o.delay = settings_.loadSeconds;
    } else {
        o = NextLoad(kind);
    }
    if (o.result == LoadOutcome::Result::NeverAnswers) {
        // Nothing comes back; a later load is taken as a new request.
        std::lock_guard lock(shared_->m);
        // The unit is looked up afresh, since the earlier reference must not be used once its lock
        // was released.
        UnitOf(*shared_, kind, unit).loading = false;
        return;
    }
    const double refresh = settings_.bannerRefreshSeconds;
    Schedule(o.delay,
             [weak = weak_from_this(), kind, unit, token, o, refresh](Shared& s) -> std::function<void()> {
                 UnitState& u = UnitOf(s, kind, unit);
                 // An answer whose token is not the unit's latest belongs to an older request. It
                 // changes nothing and reports nothing.
                 if (u.loadToken != token) return {};
                 u.loading = false;
                 const bool filled = o.result == LoadOutcome::Result::Fill;
                 // Set before the callback is queued, so a subscriber to the loaded event finds
                 // the ready query true and can show at once.
                 u.ready = filled;
                 return [weak, kind, unit, filled, code = o.errorCode, refresh] {
                     auto sdk = weak.lock();
                     if (!sdk) return;
                     switch (kind) {
                         case Kind::Rewarded:
                             filled ? sdk->OnRewardedLoaded.Invoke(unit)
                                    : sdk->OnRewardedLoadFailed.Invoke(unit, code);
                             break;
                         case Kind::Interstitial:
                             filled ? sdk->OnInterstitialLoaded.Invoke(unit)
                                    : sdk->OnInterstitialLoadFailed.Invoke(unit, code);
                             break;
                         case Kind::Banner:
                             filled ? sdk->OnBannerLoaded.Invoke(unit)
                                    : sdk->OnBannerLoadFailed.Invoke(unit, code);
                             // A banner refreshes itself and reports each new one loaded.
                             if (filled && refresh > 0)
                                 sdk->ScheduleCallback(refresh, [unit](SimulatedAdvertSdk& again) {
                                     again.OnBannerLoaded.Invoke(unit);
                                 });
                             break;
                     }
                 };
             });
}

void SimulatedAdvertSdk::LoadInterstitial(const std::string& unit) {
    Record("LoadInterstitial", unit);
    Load(Kind::Interstitial, unit);
}

void SimulatedAdvertSdk::LoadRewardedAd(const std::string& unit) {
    Record("LoadRewardedAd", unit);
    Load(Kind::Rewarded, unit);
}

// Searches by hand instead of through UnitOf, so that asking about an unknown unit adds no entry.
// Such a unit is simply not ready.
bool SimulatedAdvertSdk::IsInterstitialReady(const std::string& unit) const {
    std::lock_guard lock(shared_->m);
    for (const UnitState& u : shared_->units)
        if (u.kind == Kind::Interstitial && u.unit == unit) return u.ready;
    return false;
}

bool SimulatedAdvertSdk::IsRewardedAdReady(const std::string& unit) const {
    std::lock_guard lock(shared_->m);
    for (const UnitState& u : shared_->units)
        if (u.kind == Kind::Rewarded && u.unit == unit) return u.ready;
    return false;
}

// ---- shows ----

SimulatedAdvertSdk::ShowOutcome SimulatedAdvertSdk::NextShow(Kind kind) {
    auto& queue = shows_[static_cast<int>(kind)];
    if (!queue.empty()) {
        ShowOutcome o = queue.front();
        queue.pop_front();
        return o;
    }
    ShowOutcome o;
    o.watchSeconds = settings_.watchSeconds;
    // Slow mode also holds back the display, to 2 seconds from the usual 0.2.
    if (settings_.mode == Mode::Slow) o.displayDelay = 2;
    return o;
}

void SimulatedAdvertSdk::ShowInterstitial(const std::string& unit) {
    Record("ShowInterstitial", unit);
    Show(Kind::Interstitial, unit);
}

void SimulatedAdvertSdk::ShowRewardedAd(const std::string& unit) {
    Record("ShowRewardedAd", unit);
    Show(Kind::Rewarded, unit);
}

void SimulatedAdvertSdk::Show(Kind kind, const std::string& unit) {
    bool ready = false;
    {
        std::lock_guard lock(shared_->m);
        UnitState& u = UnitOf(*shared_, kind, unit);
        // The unit must be loaded and not already showing, and no windowed advert may be open. An
        // open screen thus refuses any other unit as well.
        ready = u.ready && !u.showing && !screen_;
        if (ready) {
            // Showing uses up the loaded advert, so the unit needs another load before its next
            // show.
            u.ready = false;
            u.showing = true;
        }
    }
    // This returns before NextShow, so a refused show leaves the scripted queue untouched.
    if (!ready) {
        ScheduleCallback(0, [kind, unit](SimulatedAdvertSdk& sdk) {
            if (kind == Kind::Rewarded) sdk.OnRewardedFailedToDisplay.Invoke(unit, kAdNotReady);
            if (kind == Kind::Interstitial) sdk.OnInterstitialFailedToDisplay.Invoke(unit, kAdNotReady);
        });
        return;
    }
    const ShowOutcome o = NextShow(kind);
    const bool plays = o.result == ShowOutcome::Result::Watch || o.result == ShowOutcome::Result::CloseEarly;
    // Outcomes that put nothing on screen take the headless path even in a window, as they need
    // just their timed answers.
    if (interactive_ && plays)
        OpenScreen(kind, unit, o);
    else
        PlayOutHeadless(kind, unit, o);
}

void SimulatedAdvertSdk::WriteShownLine(Kind kind, bool rewarded, double seconds, const char* event) {
    nlohmann::json p = {{"kind", KindName(kind)}};
    // Compares the text, since comparing the two char pointers would compare addresses. The shown
    // event carries the kind alone.
    if (std::string(event) == "advert_closed") {
        // Rounded to a tenth of a second: 2.46 becomes 24.6, then 25, then 2.5.
        p["seconds"] = std::round(seconds * 10) / 10;
        if (kind == Kind::Rewarded) p["reward_granted"] = rewarded;
    }
    AnalyticsRecorder::Record("adverts", event, std::move(p));
}

// Puts the whole run of the advert on the timeline at once. With a 0.2 s display delay and 5 s to
// watch, a rewarded advert is displayed at 0.2, clicked at 2.7 if scripted, rewarded at 5.2 and
// hidden at 5.5. Closed early, it is watched for 2.5 s, clicked at 1.45 and hidden at 2.7 with no
// reward.
void SimulatedAdvertSdk::PlayOutHeadless(Kind kind, const std::string& unit, const ShowOutcome& o) {
    const bool rewardedKind = kind == Kind::Rewarded;
    // Runs inside a settle step, where the worker already holds the lock that UnitOf needs.
    auto endShowing = [kind, unit](Shared& s) { UnitOf(s, kind, unit).showing = false; };
    switch (o.result) {
        case ShowOutcome::Result::NeverDisplays:
            // The game hears nothing, but the unit is freed so that it can be loaded and shown
            // again.
            Schedule(0, [endShowing](Shared& s) -> std::function<void()> {
                endShowing(s);
                return {};
            });
            return;
        case ShowOutcome::Result::FailToDisplay: {
            std::weak_ptr<SimulatedAdvertSdk> weak = weak_from_this();
            Schedule(o.displayDelay,
                     [weak, endShowing, kind, unit, code = o.errorCode](Shared& s) -> std::function<void()> {
                         endShowing(s);
                         return [weak, kind, unit, code] {
                             auto sdk = weak.lock();
                             if (!sdk) return;
                             if (kind == Kind::Rewarded) sdk->OnRewardedFailedToDisplay.Invoke(unit, code);
                             if (kind == Kind::Interstitial)
                                 sdk->OnInterstitialFailedToDisplay.Invoke(unit, code);
                         };
                     });
            return;
        }
        case ShowOutcome::Result::Watch:
        case ShowOutcome::Result::CloseEarly:
            break;
    }
    const double d = o.displayDelay;
    const bool toTheEnd = o.result == ShowOutcome::Result::Watch;
    const double watched = toTheEnd ? o.watchSeconds : o.watchSeconds / 2;
    ScheduleCallback(d, [kind, unit](SimulatedAdvertSdk& sdk) {
        sdk.WriteShownLine(kind, false, 0, "advert_shown");
        if (kind == Kind::Rewarded) sdk.OnRewardedDisplayed.Invoke(unit);
        if (kind == Kind::Interstitial) sdk.OnInterstitialDisplayed.Invoke(unit);
    });
    if (o.click)
        ScheduleCallback(d + watched / 2, [kind, unit](SimulatedAdvertSdk& sdk) {
            if (kind == Kind::Rewarded) sdk.OnRewardedClicked.Invoke(unit);
            if (kind == Kind::Interstitial) sdk.OnInterstitialClicked.Invoke(unit);
        });
    const bool grants = rewardedKind && toTheEnd;
    if (grants)
        ScheduleCallback(d + watched, [unit](SimulatedAdvertSdk& sdk) {
            sdk.OnRewardedReceivedReward.Invoke(unit, Reward{"reward", 1});
        });
    const double closeAt = d + watched + (grants ? kCloseAfterReward : 0);
    std::weak_ptr<SimulatedAdvertSdk> weak = weak_from_this();
    // Scheduled last on purpose of order: with zero seconds to watch, an interstitial's events
    // share one due time, and the sequence number still puts hidden after displayed and clicked.
    Schedule(closeAt, [weak, endShowing, kind, unit, grants, watched](Shared& s) -> std::function<void()> {
        endShowing(s);
        return [weak, kind, unit, grants, watched] {
            auto sdk = weak.lock();
            if (!sdk) return;
            sdk->WriteShownLine(kind, grants, watched, "advert_closed");
            if (kind == Kind::Rewarded) sdk->OnRewardedHidden.Invoke(unit);
            if (kind == Kind::Interstitial) sdk->OnInterstitialHidden.Invoke(unit);
        };
    });
}

// ---- the test advert in a window ----

void SimulatedAdvertSdk::OpenScreen(Kind kind, const std::string& unit, const ShowOutcome& o) {
    Screen s;
    s.kind = kind;
    s.unit = unit;
    s.outcome = o;
    // Until the frame clock passes this time the screen is open but not displayed: it blocks other
    // shows, yet draws nothing and takes no taps.
    s.openedAt = Now() + o.displayDelay;
    screen_ = s;
}

void SimulatedAdvertSdk::TickScreen(double now) {
    if (!screen_) return;
    Screen& s = *screen_;
    if (!s.displayed && now >= s.openedAt) {
        s.displayed = true;
        // The countdown starts from the frame that really shows the advert. If it was due at 10.20
        // and the frame comes at 10.25, a 5 s reward falls at 15.25.
        s.openedAt = now;
        // The advert covers the game: its taps are the advert's.
        capturing_ = true;
        std::weak_ptr<SimulatedAdvertSdk> weak = weak_from_this();
        Input::SetCapture([weak] {
            if (auto sdk = weak.lock()) sdk->TakeInput();
        });
        const Kind kind = s.kind;
        // Kind and unit are copied, because the screen may be closed before the callback runs.
        const std::string unit = s.unit;
        ScheduleCallback(0, [kind, unit](SimulatedAdvertSdk& sdk) {
            sdk.WriteShownLine(kind, false, 0, "advert_shown");
            if (kind == Kind::Rewarded) sdk.OnRewardedDisplayed.Invoke(unit);
            if (kind == Kind::Interstitial) sdk.OnInterstitialDisplayed.Invoke(unit);
        });
    }
    // The flag grants the reward once. The advert then stays up until the player closes it.
    if (s.displayed && s.kind == Kind::Rewarded && !s.rewarded &&
        now >= s.openedAt + s.outcome.watchSeconds) {
        s.rewarded = true;
        const std::string unit = s.unit;
        ScheduleCallback(0, [unit](SimulatedAdvertSdk& sdk) {
            sdk.OnRewardedReceivedReward.Invoke(unit, Reward{"reward", 1});
        });
    }
}

// A rewarded advert can be closed at any moment, before the reward too. An interstitial ignores
// the press until 3 s have passed, or its full length if shorter: one of 2 s closes after 2.
void SimulatedAdvertSdk::PressClose() {
    if (!screen_ || !screen_->displayed) return;
    const double seen = Now() - screen_->openedAt;
    if (screen_->kind == Kind::Interstitial && seen < std::min(kSkipAfter, screen_->outcome.watchSeconds))
        return;
    CloseScreen();
}

void SimulatedAdvertSdk::PressAdvert() {
    // One click is reported for each advert, however often it is tapped.
    if (!screen_ || !screen_->displayed || screen_->clicked) return;
    screen_->clicked = true;
    const Kind kind = screen_->kind;
    const std::string unit = screen_->unit;
    ScheduleCallback(0, [kind, unit](SimulatedAdvertSdk& sdk) {
        if (kind == Kind::Rewarded) sdk.OnRewardedClicked.Invoke(unit);
        if (kind == Kind::Interstitial) sdk.OnInterstitialClicked.Invoke(unit);
    });
}

void SimulatedAdvertSdk::CloseScreen() {
    // The caller must have checked that a screen is open. The copy is needed because the reset on
    // the next line destroys the original while its values are still to be reported.
    const Screen s = *screen_;
    screen_.reset();
    if (capturing_) Input::SetCapture({});
    capturing_ = false;
    // Time after the end does not count as watched: a 5 s advert closed after 8 s reports 5.
    const double seen = std::min(Now() - s.openedAt, s.outcome.watchSeconds);
    std::weak_ptr<SimulatedAdvertSdk> weak = weak_from_this();
    Schedule(0, [weak, s, seen](Shared& shared) -> std::function<void()> {
        // The unit is freed on the worker before the hidden callback is queued, so a subscriber
        // can show it again from there once it is loaded.
        UnitOf(shared, s.kind, s.unit).showing = false;
        return [weak, s, seen] {
            auto sdk = weak.lock();
            if (!sdk) return;
            sdk->WriteShownLine(s.kind, s.rewarded, seen, "advert_closed");
            if (s.kind == Kind::Rewarded) sdk->OnRewardedHidden.Invoke(s.unit);
            if (s.kind == Kind::Interstitial) sdk->OnInterstitialHidden.Invoke(s.unit);
        };
    });
}

namespace {
// The close control: a square at the top right of the screen.
Rect CloseRect(float width) {
    // On a canvas 1440 wide this covers x 1140 to 1360 and y 80 to 300, measured from the top.
    return {width - 300, 80, 220, 220};
}
}  // namespace

void SimulatedAdvertSdk::TakeInput() {
    if (!screen_ || !Input::GetMouseButtonDown()) return;
    SceneRenderer* r = SceneRenderer::Current();
    const glm::vec2 canvas = r ? r->backend().canvasSize() : glm::vec2(1440, 2560);
    const glm::vec2 p = Input::mousePosition();
    // On a canvas 2560 high, a tap at (1200, 2400) becomes y 160 and lands in the close square.
    // Without the flip it would count as a tap on the advert.
    const float x = p.x, y = canvas.y - p.y;  // the draw list's y runs down
    const Rect c = CloseRect(canvas.x);
    if (x >= c.x && x <= c.x + c.w && y >= c.y && y <= c.y + c.h)
        PressClose();
    else
        PressAdvert();
}

// All commands share one sort key, so the key does not tell a background from the text on it. Keep
// each fill ahead of what belongs on top.
void SimulatedAdvertSdk::Draw(RenderFrame& frame, RenderResources& resources, float width,
                              float height) const {
    const FontId font = resources.text().Font(fonts::kSans);
    const FontId bold = resources.text().Font(fonts::kSansBold);
    auto text = [&](const std::string& t, float size, Rect box, Rgba colour, FontId f) {
        TextCommand c;
        c.font = f;
        c.size = size;
        c.color = colour;
        c.text = t;
        c.box = box;
        c.hAlign = HAlign::Center;
        c.vAlign = VAlign::Middle;
        frame.draw.Add(kOverlayKey, c);
    };
    auto fill = [&](Rect r, Rgba colour) { frame.draw.Add(kOverlayKey, FilledRectCommand{r, colour}); };
    const Rgba white{1, 1, 1, 1}, dim{0.75f, 0.78f, 0.85f, 1};

    // The banner gives way to a displayed advert, but still shows while an advert waits out its
    // display delay.
    if (!screen_ || !screen_->displayed) {
        bool banner = false;
        {
            std::lock_guard lock(shared_->m);
            banner = shared_->bannerVisible;
        }
        if (banner) {
            fill({0, 0, width, 170}, {0.12f, 0.16f, 0.28f, 1});
            text("Test banner", 64, {0, 0, width, 170}, white, bold);
        }
        return;
    }
    const Screen& s = *screen_;
    const double seen = std::max(0.0, Now() - s.openedAt);
    const double left = std::max(0.0, s.outcome.watchSeconds - seen);
    const bool rewardedKind = s.kind == Kind::Rewarded;

    fill({0, 0, width, height}, {0.07f, 0.08f, 0.13f, 1});
    // The advert's own picture: a framed card with the countdown.
    const Rect card{120, 560, width - 240, 1300};
    fill(card, {0.18f, 0.32f, 0.55f, 1});
    fill({card.x + 24, card.y + 24, card.w - 48, card.h - 48}, {0.24f, 0.42f, 0.70f, 1});
    text("TEST ADVERT", 120, {card.x, card.y + 90, card.w, 180}, white, bold);
    text(rewardedKind ? "Rewarded video" : "Interstitial", 72, {card.x, card.y + 300, card.w, 120}, dim,
         font);
    // Rounded up, so 4.2 s left reads 5 and 0 appears only when the time is over.
    const int secondsLeft = static_cast<int>(std::ceil(left));
    text(std::to_string(secondsLeft), 420, {card.x, card.y + 440, card.w, 520}, white, bold);
    std::string caption;
    if (rewardedKind)
        caption = s.rewarded ? "Reward granted: close the advert"
                             : "Reward in " + std::to_string(secondsLeft) + " s";
    else
        caption = left > 0 ? "Advert ends in " + std::to_string(secondsLeft) + " s" : "Advert over";
    text(caption, 72, {card.x, card.y + 1000, card.w, 140}, white, font);
    text("Tap the advert to visit the advertiser", 48, {card.x, card.y + 1160, card.w, 90}, dim, font);

    // Progress along the bottom.
    const double share = s.outcome.watchSeconds > 0 ? std::min(1.0, seen / s.outcome.watchSeconds) : 1.0;
    fill({0, height - 40, width, 40}, {0.2f, 0.2f, 0.25f, 1});
    // With 2 of 5 seconds seen on a width of 1440, the share is 0.4 and the bar is 576 long. An
    // advert with no length counts as complete, which avoids dividing by zero.
    fill({0, height - 40, static_cast<float>(width * share), 40}, {0.98f, 0.76f, 0.25f, 1});

    // The close control; an interstitial's is a skip that counts down first.
    const Rect c = CloseRect(width);
    // Uses the same limit as PressClose, so the control stops counting when a press begins to
    // work. For a 5 s advert seen for 1.2 s, 1.8 s remain and it reads "Skip in 2".
    const double skipIn = std::min(kSkipAfter, s.outcome.watchSeconds) - seen;
    if (!rewardedKind && skipIn > 0) {
        fill(c, {0.25f, 0.25f, 0.3f, 0.9f});
        text("Skip in " + std::to_string(static_cast<int>(std::ceil(skipIn))), 44, c, dim, font);
    } else {
        fill(c, {0.92f, 0.92f, 0.95f, 1});
        text(rewardedKind || left > 0 ? "\xC3\x97" : "Close", rewardedKind || left > 0 ? 150 : 60, c,
             {0.1f, 0.1f, 0.15f, 1}, bold);
    }
}

// ---- the banner ----

void SimulatedAdvertSdk::CreateBanner(const std::string& unit, BannerPosition) {
    Record("CreateBanner", unit);
    {
        std::lock_guard lock(shared_->m);
        shared_->bannerVisible = false;  // created hidden
    }
    // Called after the lock is released, because Load takes the same mutex and it is not
    // recursive.
    Load(Kind::Banner, unit);
}

void SimulatedAdvertSdk::ShowBanner(const std::string& unit) {
    Record("ShowBanner", unit);
    std::lock_guard lock(shared_->m);
    // Visibility is separate from loading: the flag alone decides whether the banner is drawn, and
    // it is shared by all banner units.
    shared_->bannerVisible = true;
}

void SimulatedAdvertSdk::HideBanner(const std::string& unit) {
    Record("HideBanner", unit);
    std::lock_guard lock(shared_->m);
    shared_->bannerVisible = false;
}

}  // namespace engine
