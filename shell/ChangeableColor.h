#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class Image;
class Text;
class Outline;
class Shadow;
}  // namespace ui
}  // namespace engine

// Paints its targets in one of the town's theme colours when its owner runs it: the path of fame's
// card town, else the map card's town while the map shows, else the current café.
class ChangeableColor : public engine::Component {
    ENGINE_COMPONENT(ChangeableColor)
  public:
    // "ribbon_mask", "marked text" or "ribbon_shadows"; any other name paints white.
    std::string NameOfVariableColor;
    engine::Handle<engine::ui::Image> Image_;
    engine::Handle<engine::SpriteRenderer> Sprite_;
    engine::Handle<engine::ui::Text> FontColor_;
    engine::Handle<engine::ui::Outline> Outlines_;  // every outline on its object
    engine::Handle<engine::ui::Shadow> Shadows_;    // every shadow (outlines too) on its object

    void Run();
    // Runs every ChangeableColor on `root` and its active descendants.
    static void RunAll(engine::GameObject* root);

    // The town whose colours a run picks now.
    static int PickedTown();

  private:
    engine::Routine Recolour();
};

struct ColorString {
    ENGINE_RECORD_BODY(ColorString)
    std::string Name;
    std::vector<engine::Color> Colors;
};

// The scene's named colour lists (nothing reads the table yet).
class ChangeableColorManager : public engine::Component {
    ENGINE_COMPONENT(ChangeableColorManager)
  public:
    std::vector<ColorString> col;

    const std::map<std::string, std::vector<engine::Color>>& ColorsImage() const { return ColorsImage_; }
    void Awake() override;

  private:
    std::map<std::string, std::vector<engine::Color>> ColorsImage_;
};
