/*
 * Provides the countdown and remote-number helpers the daily features share. CountdownToPeriodEnd
 * works out the end as the town's saved start plus one day and, until then, feeds the time left
 * through CountdownText into the label.
 */
#include "features/daily/CountdownText.h"

#include "cafe/GameManager.h"
#include "engine/platform/DeviceClock.h"
#include "engine/ui/Text.h"
#include "foundation/ClampToInt.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/TimeSpanText.h"

namespace daily {

std::string CountdownText(engine::TimeSpan remaining) {
    // Nothing is left to count once the end has passed; a clock set back shows the days ahead.
    if (remaining.Ticks() < 0) remaining = engine::TimeSpan();
    return Korvel::Helpers::CountdownText(remaining);
}

engine::Routine CountdownToPeriodEnd(engine::Handle<engine::GameObject> timer,
                                     engine::DateTime (*periodStart)(int worldId)) {
    if (engine::GameObject* t = timer.get()) t->SetActive(true);
    const auto end = [periodStart] {
        return periodStart(Hollowbean::GameManager::CurrentWorld()) + engine::TimeSpan::FromParts(1, 0, 0, 0);
    };
    std::string remaining = CountdownText(end() - engine::DateTimeNow());
    // A period already over skips the loop: the timer object is still activated, but its text is
    // not touched.
    while (end() > engine::DateTimeNow()) {
        if (engine::GameObject* t = timer.get())
            if (auto* text = t->GetComponentInChildren<engine::ui::Text>(true)) text->text = remaining;
        remaining = CountdownText(end() - engine::DateTimeNow());
        co_await engine::WaitForSeconds(1);
    }
}

// Negative values come through, so callers that pay out clamp at zero themselves.
int RemoteInt(const char* key) {
    return Hollowbean::ClampToInt(CloudServicesManager::GetConfigValue(key).DoubleValue());
}

}  // namespace daily
