#pragma once
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"
#include "foundation/IResetable.h"

namespace engine::ui {
class Text;
}

// One quality level; its asset name is the level's name.
class QualitySettingsEntry : public engine::DataAsset {
    ENGINE_ASSET(QualitySettingsEntry)
  public:
    float changeToLowerFPS = 0;   // below this rate the check steps down
    float changeToHigherFPS = 0;  // above it, up
    bool SimpleMaterials = false;
    bool SimpleAnimations = false;
    bool SimpleAtlases = false;
    int TargetFrameRate = 60;
};

// The frame-rate quality switch: levels from the lowest (index 0) to the highest, one check 4 s
// after each café start. Its fields change at run time and stay changed for the run.
class QualityAutoSwitcher : public engine::DataAsset, public IResetable {
    ENGINE_ASSET(QualityAutoSwitcher)
  public:
    std::vector<engine::AssetRef<QualitySettingsEntry>> entries;
    engine::AssetRef<QualitySettingsEntry> defaultQuality;
    bool simpleShaderSet = true;
    int currentQualityIndex = 0;
    int maxIndex = 0;
    engine::AssetRef<QualitySettingsEntry> currentEntry;
    static constexpr float fpsMeasurePeriod = 2.5f;
    int m_FpsAccumulator = 0;
    float m_TimeAccumulator = 0;
    int m_CurrentFps = -1;
    static constexpr const char* display = "{0} FPS";
    bool shouldUpdate = false;

    void Init();
    engine::Routine StartSoon();
    void CheckPerformance();
    void SetQuality(int index);

    // The current level's flags, of the café's switcher (CaffeeReferences); false when there is none.
    static bool SetSimpleAnimation();
    static bool SetSimpleMaterials();
    static bool SetSimpleAtlases();

    std::string GetFps() const;
    std::string GetQualityName() const;
    bool UpdateWithTime(float delta);
    void ResetSelf() override;
};

// Smooths the frame time and shows the frame rate; its last rate is what the quality check reads.
class FpsCounter : public engine::Component {
    ENGINE_COMPONENT(FpsCounter)
  public:
    engine::Handle<engine::ui::Text> FpsText_;
    float DeltaTime_ = 0;

    // The last smoothed frame rate of any counter; 0 until one has run.
    static float fps2();
    static void set_fps2(float fps);

    void Update() override;
};

// Puts the café's quality switch back to its default level when the café starts.
class QualityDisplayer : public engine::Component {
    ENGINE_COMPONENT(QualityDisplayer)
  public:
    engine::AssetRef<QualityAutoSwitcher> autoSwitcher;
    engine::Handle<engine::ui::Text> fpsLabel;
    engine::Handle<engine::ui::Text> qualityLabel;
    std::string display = "{0} FPS";
    float deltaTime_ = 0;

    void Start() override;
};
