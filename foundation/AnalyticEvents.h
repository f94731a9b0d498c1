#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Descriptor.h"

class GameVisits;

// One named value of an analytics event: an integer, a floating number or a text.
struct AnalyticsParameter {
    std::string name;
    std::variant<long long, double, std::string> value;
};

// The game's analytics vocabulary, sent through the cloud SDK's analytics.
class AnalyticEvents : public engine::Component {
    ENGINE_COMPONENT(AnalyticEvents)
  public:
    enum class EventType : int {
        BoostBoughtForAd = 0,
        BoostBoughtForGems = 1,
        BoostClosed = 2,
        BoostIgnored = 3,
        FiveSecClosed = 7,
        FiveSecWatched = 8,
        WatchHappyHours = 9,
        WatchIdleManager = 10,
        ShowVisitsOnActiveDays = 11,
        ShowVisitsOnActiveDaysStreak = 12,
        UnlockedTown = 13,
        GetStar = 14,
        BuyCoffeeToGo = 16,
        FameModel = 17
    };
    static constexpr const char* LastActiveMessageSentDateKey = "LastActiveMessageSentDate";

    static void Init();
    static void SendSimpleEvent(EventType eventType);
    // parameters: null for none, else the list (which may be empty).
    static void SendNiceEvent(EventType eventType, const std::string& namePostfix,
                              const std::vector<AnalyticsParameter>* parameters);
    static bool IsEventSimple(EventType eventType);
    static void SendEvent(const std::string& name, const std::vector<AnalyticsParameter>* parameters);
    // The active-days events, once per new visit day (run by the start-up of the cloud services).
    static void SendActiveDaysEvents(const GameVisits& visits);
    static const std::map<EventType, std::string>& eventNames();
};

// One custom event of the engine's analytics service, sent on pause, resume and quit.
class CustomAnalytics : public engine::Component {
    ENGINE_COMPONENT(CustomAnalytics)
  public:
    enum class EventType : int { ExitGame = 0 };
    static void SendEvent(EventType eventType);
    static std::string GetEventName(EventType eventType);
    static int sent(EventType eventType);
};

// The attribution SDK: started with the build's developer key, the application id and a per-install
// customer user id; told when an advert is displayed.
class AttributionController : public engine::Component {
    ENGINE_COMPONENT(AttributionController)
  public:
    static constexpr const char* USER_ID_KEY = "AttributionUserIDKey";
    static constexpr bool ShowLogs = true;

    void Awake() override;
    static std::string GetUserID();
    static void OnAd();
    static void OnRewardedAd();
    static void OnInterstitialAd();

    // Build settings, read from content/settings/attribution.json (never logged).
    struct Settings {
        std::string AttributionDevKey;
        std::string AndroidPackageName;
        std::string AppID;
    };
    static Settings LoadSettings();
};
