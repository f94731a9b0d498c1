#pragma once
#include <functional>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

// The layout is drawn for a portrait 9:16 screen, 2560 canvas units high. These three adapt it:
// the safe-area fit of the main panel, the room made for a top banner, and the café's tables
// pulled in on narrow screens (pushed out on wide ones).

// Fits its panel into the device's safe area and keeps it fitted when the safe area changes.
class ScaleCanvasToIPhoneX : public engine::Component {
    ENGINE_COMPONENT(ScaleCanvasToIPhoneX)
  public:
    engine::Handle<engine::ui::RectTransform> UIContainer_;  // the whole-screen container
    engine::Handle<engine::ui::RectTransform> Panel;
    engine::ui::RectF LastSafeArea;

    static ScaleCanvasToIPhoneX* THIS();
    static engine::ui::RectTransform* WholeScreenRectTransform();

    void Awake() override;
    void Update() override;
    void Refresh();
    void ApplySafeArea(const engine::ui::RectF& r);

    // In screen pixels, origin bottom left: what the device reports, else the whole screen.
    static engine::ui::RectF GetSafeArea();
    // Stands for a device with a notch or rounded corners; an empty rect goes back to the screen.
    static void SetDeviceSafeArea(const engine::ui::RectF& r);
    static glm::vec2 ScreenSize();

    float PixelsToUnits(float v) const;
    float UnitsToPixels(float v) const;
    static float CanvasOffsetXSide();
    static float CanvasOffsetYUp();
};

// Makes room for a banner at the top of the screen: UI rects move down and shrink, scene objects
// rescale (and may move), animated over 0.5 s or at once. Every element registers itself on its
// first frame; the layout outlives scene loads, so a reloaded café takes it at once.
class ScaleThisForBaner : public engine::Component {
    ENGINE_COMPONENT(ScaleThisForBaner)
  public:
    bool TopPos_ = false;
    bool BottomPos_ = false;
    bool AsRect_ = true;
    bool JustReverse = false;
    bool StandardNotRectSize = false;
    glm::vec3 OtherSizeVector_{1, 1, 1};
    bool ChangePositnionNotRect_ = false;
    glm::vec3 ChangedPositionNotRect_{0, 0, 0};

    bool WasSetToList_ = false;
    bool wasScaled_ = false;
    bool wassetScale = false;
    std::function<void()> Unscale;

    static std::vector<engine::Handle<ScaleThisForBaner>>& THISis();
    static bool WasScaledAll();
    static constexpr float kTime = 0.5f;

    void OnEnable() override;
    void Start() override;
    void EnableHandling();

    static void ScaleForUpperBaner(bool animation = true, ScaleThisForBaner* obj = nullptr);
    static void UpdateBanner();
    static void ResetData();
    static void ScaleFromUpperBanner(bool animation = true);
    void ScaleThisFromUpperBanner();

    void ScaleThisForUpperBannerRect(bool isAnimating);
    void ScaleThisForUpperBannerNotRect(bool animation);
    // The room the banner takes at the top, in canvas units: 200 on shapes of 1:2 and wider.
    static float BannerRoom();

    float PixelsToUnits(float v) const;
    float UnitsToPixels(float v) const;

  private:
    void ApplyForBanner();
    void Apply(bool animation);
    static engine::Routine ScaleRect(engine::Handle<ScaleThisForBaner> self, bool isAnimating,
                                     float targetPos, float targetSize, float time, bool back);
    static engine::Routine ScaleNotRect(engine::Handle<ScaleThisForBaner> self, bool isAnimating,
                                        glm::vec3 targetSize, float time, glm::vec3 position);
    engine::Routine RunLatte(std::function<void()> coffee, float buleczka);
};

// Pulls the café's tables, and the table ends of their roads, towards a middle line on screens
// narrower than 9:16 and pushes them outwards on wider ones, once, on the scene's first frame.
class ResolutionManager : public engine::Component {
    ENGINE_COMPONENT(ResolutionManager)
  public:
    struct Table {
        engine::Handle<engine::GameObject> coffeeTable;
        std::vector<engine::Handle<engine::GameObject>> tableSpaces;  // seat roads (PathSpline)
        engine::Handle<engine::GameObject> waitressRoad;              // moved with the table too
    };
    float standardRatioX = 9;
    float standardRatioY = 16;
    float middle = 9;
    // The largest factor used. A room drawn only as wide as 9:16 sets 1, so that wide screens keep
    // the tables on its floor instead of pushing them past its walls.
    float widestFactor = 16.0f / 9.0f;
    std::vector<Table> Tables_;

    void Start() override;
    // The factor the distance to the middle line is scaled by: 1 on 9:16, at most widestFactor.
    float Factor() const;
    void Apply();
};

namespace engine {
// In content: {"coffeeTable": "Floor/Tables/Table0", "tableSpaces": [...], "waitressRoad": "..."}.
template <>
struct FieldCodec<ResolutionManager::Table> {
    static void read(ResolutionManager::Table& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(ResolutionManager::Table& d, const ResolutionManager::Table& s, const CopyContext& ctx);
};
}  // namespace engine
