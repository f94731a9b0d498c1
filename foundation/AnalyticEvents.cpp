/*
 * Builds analytics records and hands them to AnalyticsRecorder under three channels: cloud for the
 * game's events, engine for the custom event and attribution for the start and the adverts. A game
 * event goes from its type through the name table to SendEvent, which turns the parameters into
 * JSON; the senders fill the table on first use. The table, the sent counters and the cached user
 * id share one process state, while the id and the date of the last active-days message are also
 * kept in PlayerPrefs.
 */
#include "foundation/AnalyticEvents.h"

#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "features/towns/GameVisits.h"

ENGINE_DESCRIBE(AnalyticEvents, engine::Component)
ENGINE_DESCRIBE(CustomAnalytics, engine::Component)
ENGINE_DESCRIBE(AttributionController, engine::Component)

namespace {
struct AnalyticsStatics {
    std::map<AnalyticEvents::EventType, std::string> eventNames;
    std::map<int, int> customSent;
    std::string userID;
};
AnalyticsStatics& A() {
    return engine::ProcessState::Get<AnalyticsStatics>();
}

nlohmann::json ToJson(const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::json j = nlohmann::json::object();
    // Each value keeps its own JSON type, number or text. If two parameters share a name, the
    // later one replaces the earlier.
    for (const auto& p : parameters) std::visit([&](const auto& v) { j[p.name] = v; }, p.value);
    return j;
}
}  // namespace

const std::map<AnalyticEvents::EventType, std::string>& AnalyticEvents::eventNames() {
    return A().eventNames;
}

void AnalyticEvents::Init() {
    // Each EventType needs a row here, because the senders use at(), which throws for a type
    // without one. The name sent can differ from the enumerator: GetStar goes out as StarGot.
    A().eventNames = {
        {EventType::BoostBoughtForAd, "BoostBoughtForAd"},
        {EventType::BoostBoughtForGems, "BoostBoughtForGems"},
        {EventType::BoostClosed, "BoostClosed"},
        {EventType::BoostIgnored, "BoostIgnored"},
        {EventType::FiveSecClosed, "FiveSecClosed"},
        {EventType::FiveSecWatched, "FiveSecWatched"},
        {EventType::WatchHappyHours, "WatchHappyHours"},
        {EventType::WatchIdleManager, "WatchIdleManager"},
        {EventType::ShowVisitsOnActiveDays, "ShowVisitsOnActiveDays"},
        {EventType::ShowVisitsOnActiveDaysStreak, "ShowVisitsOnActiveDaysStreak"},
        {EventType::UnlockedTown, "TownUnlocked"},
        {EventType::GetStar, "StarGot"},
        {EventType::BuyCoffeeToGo, "CoffeeToGoBought"},
        {EventType::FameModel, "FameReached"},
    };
}

bool AnalyticEvents::IsEventSimple(EventType t) {
    // The types that may go out without parameters; SendSimpleEvent refuses the others.
    return t == EventType::BoostIgnored || t == EventType::FiveSecClosed || t == EventType::FiveSecWatched ||
           t == EventType::WatchIdleManager;
}

void AnalyticEvents::SendEvent(const std::string& name, const std::vector<AnalyticsParameter>* parameters) {
    // A null list is recorded as JSON null and an empty list as an empty object, so the two stay
    // distinct.
    engine::AnalyticsRecorder::Record("cloud", name, parameters ? ToJson(*parameters) : nlohmann::json());
}

void AnalyticEvents::SendSimpleEvent(EventType t) {
    if (!IsEventSimple(t)) {
        // The text says that an event was sent without its required parameters.
        engine::Log::Error("Próba wysłania eventu bez podania wymaganych parametrów.");
        return;
    }
    if (A().eventNames.empty()) Init();
    SendEvent(A().eventNames.at(t), nullptr);
}

void AnalyticEvents::SendNiceEvent(EventType t, const std::string& namePostfix,
                                   const std::vector<AnalyticsParameter>* parameters) {
    if (A().eventNames.empty()) Init();
    // The postfix is joined on as it is: BoostClosed with "_2" becomes BoostClosed_2, so a
    // separator has to come with the postfix.
    SendEvent(A().eventNames.at(t) + namePostfix, parameters);
}

void AnalyticEvents::SendActiveDaysEvents(const GameVisits& visits) {
    if (visits.Visits().empty()) return;
    const engine::DateTime v = visits.Visits().back();
    // The parameter lists can be locals, since SendEvent turns them into JSON before it returns.
    auto send = [&] {
        const std::vector<AnalyticsParameter> days{{"Name", static_cast<long long>(visits.ActiveDays())}};
        SendNiceEvent(EventType::ShowVisitsOnActiveDays, "", &days);
        const std::vector<AnalyticsParameter> streak{
            {"Name", static_cast<long long>(visits.ActiveDaysStreak())}};
        SendNiceEvent(EventType::ShowVisitsOnActiveDaysStreak, "", &streak);
    };
    if (engine::PlayerPrefs::HasKey(LastActiveMessageSentDateKey)) {
        const std::string text = engine::PlayerPrefs::GetString(LastActiveMessageSentDateKey);
        const auto stored = engine::DateTime::ParseDefaultText(text);
        if (!stored) {
            engine::Log::Error(std::string("Invalid date with key: ") + LastActiveMessageSentDateKey +
                               " and value: " + text);
            return;
        }
        // Only a strictly earlier date passes: with day 10 stored, a last visit on day 10 sends
        // nothing, while one on day 11 sends both events and becomes the stored date.
        if (!(*stored < v)) return;
        send();
        engine::PlayerPrefs::SetString(LastActiveMessageSentDateKey, v.ToDefaultText());
        return;
    }
    send();
    engine::PlayerPrefs::SetString(LastActiveMessageSentDateKey, engine::DateTimeToday().ToDefaultText());
}

std::string CustomAnalytics::GetEventName(EventType t) {
    return t == EventType::ExitGame ? "exit_game" : "unknown_event";
}

void CustomAnalytics::SendEvent(EventType t) {
    const nlohmann::json values = {{"bar_taps_key", engine::PlayerPrefs::GetInt("BarTapsKey", 0)},
                                   {"boost_closes_key", engine::PlayerPrefs::GetInt("BoostClosesKey", 0)}};
    engine::AnalyticsRecorder::Record("engine", GetEventName(t), values);
    ++A().customSent[static_cast<int>(t)];
}

int CustomAnalytics::sent(EventType t) {
    // operator[] adds a zero entry for a type that has not been sent, so asking about it gives 0.
    return A().customSent[static_cast<int>(t)];
}

AttributionController::Settings AttributionController::LoadSettings() {
    // The fields start empty and stay so when the file yields no JSON object; a key absent from
    // the object gives an empty text too.
    Settings s;
    std::string error;
    const auto j = engine::ReadJsonFile(
        engine::Engine::Current().content().dir() + "/settings/attribution.json", &error);
    if (j.is_object()) {
        s.AttributionDevKey = j.value("AttributionDevKey", "");
        s.AndroidPackageName = j.value("AndroidPackageName", "");
        s.AppID = j.value("AppID", "");
    } else {
        engine::Log::Warning("attribution settings missing: " + error);
    }
    return s;
}

void AttributionController::Awake() {
    if (ShowLogs) engine::Log::Info("Attribution SDK: initialising");
    const Settings s = LoadSettings();
    // Records only whether a developer key is present, not the key. GetUserID is called here, so
    // the first start also creates and stores the id.
    engine::AnalyticsRecorder::Record("attribution", "start",
                                      {{"customer_user_id", GetUserID()},
                                       {"app_id", s.AndroidPackageName},
                                       {"debug", false},
                                       {"has_dev_key", !s.AttributionDevKey.empty()}});
}

// Looks at the cached copy, then at PlayerPrefs, and makes a new id only when both are empty. The
// new id is stored at once, so later calls and later runs find the same one.
std::string AttributionController::GetUserID() {
    auto& a = A();
    if (!a.userID.empty()) return a.userID;
    std::string id = engine::PlayerPrefs::GetString(USER_ID_KEY, "");
    if (id.empty()) {
        // A random (version 4) GUID, lower-case, 8-4-4-4-12. A headless run takes it from its seed,
        // so that one seed stores one set of values; the shared sequence is left as it is.
        std::random_device rd;
        const uint64_t seed = engine::Application::isHeadless()
                                  ? engine::Random::Shared().SeedValue() ^ 0x5bd1e995ull
                                  : (static_cast<uint64_t>(rd()) << 32) ^ rd();
        std::mt19937_64 gen(seed);
        unsigned char b[16];
        for (auto& x : b) x = static_cast<unsigned char>(gen());
        // Puts the version digit 4 in the high half and keeps the low half: 0xAB becomes 0x4B.
        b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
        // Sets the top two bits to binary 10, so the first digit of this byte is 8, 9, a or b:
        // 0xFF becomes 0xBF.
        b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
        static const char* hex = "0123456789abcdef";
        for (int i = 0; i < 16; ++i) {
            // One byte gives two digits, so dashes before bytes 4, 6, 8 and 10 cut the text after
            // 8, 12, 16 and 20 digits.
            if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
            id += hex[b[i] >> 4];
            id += hex[b[i] & 15];
        }
        engine::PlayerPrefs::SetString(USER_ID_KEY, id);
    }
    a.userID = id;
    return id;
}

namespace {
void SendAttribution(const char* name) {
    // The name alone tells the kind of event, so the values are an empty object.
    engine::AnalyticsRecorder::Record("attribution", name, nlohmann::json::object());
    if (AttributionController::ShowLogs) engine::Log::Info(std::string("Attribution event sent: ") + name);
}
}  // namespace

void AttributionController::OnAd() {
    SendAttribution("ad_displayed");
}
void AttributionController::OnRewardedAd() {
    SendAttribution("ad_displayed_rewarded");
}
void AttributionController::OnInterstitialAd() {
    SendAttribution("ad_displayed_interstitial");
}
