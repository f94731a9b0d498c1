/*
 * Steps the café between quality levels according to the measured frame rate. FpsCounter smooths
 * the frame time and leaves the rate in process-wide state, where CheckPerformance reads it and
 * moves at most one level. Init must come first, since the check needs a current entry. Other code
 * asks for the active level's flags through static queries, which go through CaffeeReferences.
 */
#include "shell/QualityAutoSwitcher.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "foundation/CaffeeReferences.h"

ENGINE_DESCRIBE_ASSET(QualitySettingsEntry, engine::DataAsset, ENGINE_FIELD(changeToLowerFPS),
                      ENGINE_FIELD(changeToHigherFPS), ENGINE_FIELD(SimpleMaterials),
                      ENGINE_FIELD(SimpleAnimations), ENGINE_FIELD(SimpleAtlases),
                      ENGINE_FIELD(TargetFrameRate))
ENGINE_DESCRIBE_ASSET(QualityAutoSwitcher, engine::DataAsset, ENGINE_FIELD(entries),
                      ENGINE_FIELD(defaultQuality), ENGINE_FIELD(simpleShaderSet))
ENGINE_DESCRIBE(FpsCounter, engine::Component, ENGINE_FIELD(FpsText_))
ENGINE_DESCRIBE(QualityDisplayer, engine::Component, ENGINE_FIELD(autoSwitcher), ENGINE_FIELD(fpsLabel),
                ENGINE_FIELD(qualityLabel))

namespace {
// Kept per process rather than per counter, so the switcher, an asset, can read the rate without a
// handle to any component.
struct FpsStatics {
    float fps2 = 0;
};

// Null when the references, their switcher or its current entry is absent; the flag queries below
// turn that into false.
const QualitySettingsEntry* CafeLevel() {
    const CaffeeReferences* refs = CaffeeReferences::Instance();
    const QualityAutoSwitcher* s = refs ? refs->QualityAutoSwitcher() : nullptr;
    return s ? s->currentEntry.get() : nullptr;
}

// Only the first "{0}" is replaced, and a format without one comes back unchanged.
std::string Fill(const char* format, const std::string& value) {
    std::string s(format);
    const auto at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, value);
    return s;
}
}  // namespace

void QualityAutoSwitcher::Init() {
    int index = -1;
    // If the default is listed twice, the last position wins; if it is not listed, index stays -1
    // and SetQuality logs the error.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == defaultQuality) index = static_cast<int>(i);
    // The cast comes before the subtraction, so an empty list gives -1 instead of wrapping round.
    maxIndex = static_cast<int>(entries.size()) - 1;
    SetQuality(index);
    // SetQuality returns early when the index is already current, for example 0 on a fresh asset,
    // and would leave the entry unset without this line.
    currentEntry = defaultQuality;
}

engine::Routine QualityAutoSwitcher::StartSoon() {
    co_await engine::WaitForSeconds(4);
    CheckPerformance();
}

void QualityAutoSwitcher::SetQuality(int index) {
    // Also keeps a repeated request for the same level from raising its step-up threshold again.
    if (index == currentQualityIndex) return;
    if (index < 0 || index >= static_cast<int>(entries.size()) || !entries[index]) {
        engine::Log::Error("QualityAutoSwitcher " + name() + ": no quality level " + std::to_string(index) +
                           " (the default level must be one of the entries)");
        return;
    }
    currentQualityIndex = index;
    currentEntry = entries[index];
    // Every switch into a level makes the next step up from it a little harder, for the whole run.
    currentEntry->changeToHigherFPS += 1;
}

// Both comparisons are strict, so a rate on or between the thresholds keeps the level. With
// thresholds 25 and 50, a rate of 20 at index 2 moves to index 1, and 50 exactly changes nothing.
void QualityAutoSwitcher::CheckPerformance() {
    if (!currentEntry) {
        engine::Log::Error("QualityAutoSwitcher " + name() + ": the check ran before Init");
        return;
    }
    const float f = FpsCounter::fps2();
    if (f < currentEntry->changeToLowerFPS) {
        if (currentQualityIndex > 0) SetQuality(currentQualityIndex - 1);
    } else if (f > currentEntry->changeToHigherFPS) {
        if (currentQualityIndex < maxIndex) SetQuality(currentQualityIndex + 1);
    }
    // Read after a possible switch, so the new level's target applies at once; it is set even when
    // the level stays.
    engine::Application::set_targetFrameRate(currentEntry->TargetFrameRate);
}

bool QualityAutoSwitcher::SetSimpleAnimation() {
    const QualitySettingsEntry* e = CafeLevel();
    return e && e->SimpleAnimations;
}

bool QualityAutoSwitcher::SetSimpleMaterials() {
    const QualitySettingsEntry* e = CafeLevel();
    return e && e->SimpleMaterials;
}

bool QualityAutoSwitcher::SetSimpleAtlases() {
    const QualitySettingsEntry* e = CafeLevel();
    return e && e->SimpleAtlases;
}

std::string QualityAutoSwitcher::GetFps() const {
    return Fill(display, std::to_string(m_CurrentFps));
}

// Drops any folder part of the asset name: "levels/High" gives "High".
std::string QualityAutoSwitcher::GetQualityName() const {
    if (!currentEntry) return "";
    const std::string& n = currentEntry->name();
    const auto slash = n.rfind('/');
    return slash == std::string::npos ? n : n.substr(slash + 1);
}

// Counts one frame per call and returns true only on the call that ends a measuring period. 150
// frames in a period of 2.5 s give 60. That figure feeds GetFps, while the check it triggers uses
// the smoothed rate of FpsCounter.
bool QualityAutoSwitcher::UpdateWithTime(float delta) {
    if (!shouldUpdate) return false;
    ++m_FpsAccumulator;
    m_TimeAccumulator += delta;
    if (m_TimeAccumulator > fpsMeasurePeriod) {
        m_CurrentFps = static_cast<int>(m_FpsAccumulator / fpsMeasurePeriod);
        m_FpsAccumulator = 0;
        m_TimeAccumulator = 0;
        CheckPerformance();
        return true;
    }
    return false;
}

void QualityAutoSwitcher::ResetSelf() {
    simpleShaderSet = true;
    currentQualityIndex = 0;
    maxIndex = 0;
    m_FpsAccumulator = 0;
    m_TimeAccumulator = 0;
    m_CurrentFps = -1;
    shouldUpdate = false;
}

float FpsCounter::fps2() {
    return engine::ProcessState::Get<FpsStatics>().fps2;
}
void FpsCounter::set_fps2(float fps) {
    engine::ProcessState::Get<FpsStatics>().fps2 = fps;
}

void FpsCounter::Update() {
    // A frame of no game time (time scale 0) is skipped: the average would sink towards 0 and the
    // rate grow without bound, past what a whole number can hold.
    const float dt = engine::Time::deltaTime();
    if (!(dt > 0)) return;
    // Closes a tenth of the gap each frame: from 0.020 s, a frame of 0.030 s gives 0.021 s, shown
    // as 48.
    DeltaTime_ += (dt - DeltaTime_) * 0.1f;
    const float fps = 1.0f / DeltaTime_;
    if (engine::ui::Text* t = FpsText_.get()) t->text = std::to_string(static_cast<int>(std::ceil(fps)));
    set_fps2(fps);
}

void QualityDisplayer::Start() {
    if (autoSwitcher) autoSwitcher->Init();
}
