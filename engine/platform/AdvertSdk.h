#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/Random.h"

namespace engine {

// The advert mediation SDK as the game sees it. A phone build would put the real SDK's adapter
// behind this; the desktop has the simulation below. Every call is made on the main thread; the
// SDK's callbacks come from its own worker thread and the adapter hands them to the main-thread
// dispatcher, so subscribers always run on the main thread, on a later frame than their cause.
class AdvertSdk {
  public:
    // The SDK's consent-dialog state, as its configuration reports it.
    enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };
    enum class BannerPosition { TopCenter, BottomCenter };
    struct Configuration {
        ConsentDialogState consentDialogState = ConsentDialogState::DoesNotApply;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };

    // Error codes the SDK reports (the advert service passes them through).
    static constexpr int kNoFill = 204;
    static constexpr int kInternalError = -1;
    static constexpr int kNetworkError = -1009;
    static constexpr int kAdNotReady = -24;
    static constexpr int kDisplayFailed = -4205;

    // A callback with many subscribers, each known by an owner token (several subscriptions of one
    // owner are held in order; Remove drops them all). Main thread only.
    template <class... A>
    class Callback {
      public:
        using Fn = std::function<void(A...)>;
        void Add(uint64_t owner, Fn fn) {
            if (fn) list_.push_back({owner, std::move(fn)});
        }
        void Remove(uint64_t owner) {
            std::erase_if(list_, [owner](const Entry& e) { return e.owner == owner; });
        }
        // Every subscriber at the time of the call, so one that unsubscribes itself is safe.
        void Invoke(A... args) const {
            const auto copy = list_;
            for (const Entry& e : copy) e.fn(args...);
        }
        size_t size() const { return list_.size(); }
        size_t CountOf(uint64_t owner) const {
            size_t n = 0;
            for (const Entry& e : list_) n += e.owner == owner;
            return n;
        }
        void Clear() { list_.clear(); }

      private:
        struct Entry {
            uint64_t owner;
            Fn fn;
        };
        std::vector<Entry> list_;
    };

    virtual ~AdvertSdk() = default;

    // The SDK in use: the simulation unless a test installs another (null puts it back).
    static AdvertSdk& Current();
    static std::shared_ptr<AdvertSdk> CurrentShared();
    static void SetCurrent(std::shared_ptr<AdvertSdk> sdk);
    // A fresh owner token for subscriptions.
    static uint64_t NewOwner();

    // Drops every subscription of an owner.
    void RemoveOwner(uint64_t owner);

    virtual void SetSdkKey(const std::string& key) = 0;
    // Answers with one OnSdkInitialized per call.
    virtual void InitializeSdk() = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;

    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;

    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;

    virtual void ShowMediationDebugger() = 0;

    Callback<Configuration> OnSdkInitialized;
    Callback<std::string> OnInterstitialLoaded;
    Callback<std::string, int> OnInterstitialLoadFailed;
    Callback<std::string, int> OnInterstitialFailedToDisplay;
    Callback<std::string> OnInterstitialHidden;
    Callback<std::string> OnInterstitialClicked;
    Callback<std::string> OnInterstitialDisplayed;
    Callback<std::string> OnRewardedLoaded;
    Callback<std::string, int> OnRewardedLoadFailed;
    Callback<std::string> OnRewardedDisplayed;
    Callback<std::string, int> OnRewardedFailedToDisplay;
    Callback<std::string, Reward> OnRewardedReceivedReward;
    Callback<std::string> OnRewardedHidden;
    Callback<std::string> OnRewardedClicked;
    Callback<std::string> OnBannerLoaded;
    Callback<std::string, int> OnBannerLoadFailed;
    Callback<std::string> OnBannerCollapsed;
};

// The desktop's mediation SDK. Answers come after delays counted on the engine's real (unscaled)
// frame clock, so a headless run with simulated frames answers the same way every time. Due answers
// are handed, in order, to one job on the platform executor (the SDK's worker thread), which
// settles the SDK's state and hands the callbacks to the main-thread dispatcher; the frame waits for
// that job, so the answers land in the same frame's dispatcher pass on every run.
//
// What a load or a show does comes from a scripted queue per advert kind (tests), else from the
// mode (a tester's setting). Offline (no reachability), every load fails with kNetworkError.
// In a window (interactive) a shown advert is a full-screen test advert drawn over the game, with
// a countdown and a close or skip control; headless, it plays itself out on the clock.
class SimulatedAdvertSdk final : public AdvertSdk, public std::enable_shared_from_this<SimulatedAdvertSdk> {
  public:
    enum class Kind { Rewarded = 0, Interstitial = 1, Banner = 2 };
    static const char* KindName(Kind kind);

    struct LoadOutcome {
        enum class Result { Fill, Fail, NeverAnswers };
        Result result = Result::Fill;
        int errorCode = kNoFill;
        double delay = 0.5;  // real seconds until the answer
    };
    struct ShowOutcome {
        enum class Result {
            Watch,          // displayed, watched to the end (a rewarded one grants), closed
            CloseEarly,     // displayed, closed before the end (no reward)
            FailToDisplay,  // reports failed to display with errorCode
            NeverDisplays,  // reports nothing at all
        };
        Result result = Result::Watch;
        double displayDelay = 0.2;  // real seconds from the show to "displayed"
        double watchSeconds = 5;    // from "displayed" to the reward (rewarded) or the end
        int errorCode = kDisplayFailed;
        bool click = false;  // the player taps the advert halfway through
    };

    // A tester's setting: how every unscripted load and show goes.
    enum class Mode { Fill, NoFill, Fail, Slow, Offline };
    static std::optional<Mode> ModeFromName(const std::string& name);
    struct Settings {
        Mode mode = Mode::Fill;
        double fillRate = 1;  // the share of loads that fill (Fill and Slow modes)
        double loadSeconds = 0.5;
        double watchSeconds = 5;
        ConsentDialogState consentDialogState = ConsentDialogState::DoesNotApply;
        double initSeconds = 0.2;
        double bannerRefreshSeconds = 0;  // 0: a banner reports loaded once
    };
    // {"mode": "fill|nofill|fail|slow|offline", "fill_rate": 1, "load_seconds": 0.5, "watch_seconds": 5,
    // "consent_dialog": 0|1|2, "banner_refresh_seconds": 0}; what is missing keeps its default.
    // A bad value is refused with `error` set and the defaults kept for it.
    static Settings ParseSettings(const nlohmann::json& j, std::string* error = nullptr);

    static SimulatedAdvertSdk& Instance();

    void Configure(const Settings& settings);
    const Settings& settings() const { return settings_; }
    // A window build: shown adverts are drawn and the player closes them.
    void SetInteractive(bool interactive) { interactive_ = interactive; }
    bool interactive() const { return interactive_; }
    // Off only for tests that run the executor by hand: the frame then does not wait for the worker.
    void SetAwaitWorker(bool await) { awaitWorker_ = await; }

    // Tests: what the next loads and shows of a kind do, in order.
    void QueueLoad(Kind kind, LoadOutcome outcome);
    void QueueShow(Kind kind, ShowOutcome outcome);

    // Every call the game made, with the consent and age flags in force then.
    struct Call {
        std::string name;
        std::string unit;
        bool consent = false;
        bool ageRestricted = false;
    };
    std::vector<Call> calls() const;
    int CountCalls(const std::string& name) const;
    bool bannerVisible() const;
    bool hasUserConsent() const;
    // A shown advert not yet closed (drawn in a window).
    bool advertOnScreen() const { return screen_.has_value(); }
    // Answers not yet delivered.
    size_t pendingAnswers() const { return timeline_.size(); }

    // The player taps the close or skip control, or the advert itself (interactive only).
    void PressClose();
    void PressAdvert();

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit) override;
    void ShowMediationDebugger() override;

    SimulatedAdvertSdk();
    ~SimulatedAdvertSdk() override;

  private:
    struct UnitState {
        Kind kind;
        std::string unit;
        bool loading = false;
        bool ready = false;
        bool showing = false;
        uint64_t loadToken = 0;
    };
    // What the worker settles: read by the game's ready queries, written by the worker's answers.
    struct Shared {
        mutable std::mutex m;
        std::vector<UnitState> units;
        bool bannerVisible = false;
    };
    struct Answer {
        double due = 0;
        uint64_t seq = 0;
        // Runs on the worker under the shared lock; returns the callback for the main thread.
        std::function<std::function<void()>(Shared&)> settle;
    };
    // The advert on screen in a window.
    struct Screen {
        Kind kind = Kind::Rewarded;
        std::string unit;
        ShowOutcome outcome;
        double openedAt = 0;
        bool displayed = false;
        bool rewarded = false;
        bool clicked = false;
    };

    void Record(const char* name, const std::string& unit);
    void EnsureAttached();
    void OnFrame();
    void DeliverDue(double now);
    void Schedule(double delay, std::function<std::function<void()>(Shared&)> settle);
    // Schedules a main-thread callback that needs no state change.
    void ScheduleCallback(double delay, std::function<void(SimulatedAdvertSdk&)> callback);
    void Load(Kind kind, const std::string& unit);
    void Show(Kind kind, const std::string& unit);
    void PlayOutHeadless(Kind kind, const std::string& unit, const ShowOutcome& outcome);
    void OpenScreen(Kind kind, const std::string& unit, const ShowOutcome& outcome);
    void CloseScreen();
    void TickScreen(double now);
    void TakeInput();
    void Draw(struct RenderFrame& frame, class RenderResources& resources, float width, float height) const;
    void WriteShownLine(Kind kind, bool rewarded, double seconds, const char* event);
    LoadOutcome NextLoad(Kind kind);
    ShowOutcome NextShow(Kind kind);
    static UnitState& UnitOf(Shared& s, Kind kind, const std::string& unit);
    static double Now();

    Settings settings_;
    bool interactive_ = false;
    bool awaitWorker_ = true;
    bool consent_ = false;
    bool ageRestricted_ = false;
    bool hasKey_ = false;
    std::deque<LoadOutcome> loads_[3];
    std::deque<ShowOutcome> shows_[3];
    std::vector<Call> calls_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::vector<Answer> timeline_;
    uint64_t seq_ = 0;
    uint64_t loadTokens_ = 0;
    Random fill_{0x5eed};
    std::optional<Screen> screen_;
    std::weak_ptr<int> engineToken_;
    std::weak_ptr<int> rendererToken_;
    bool capturing_ = false;
};

}  // namespace engine
