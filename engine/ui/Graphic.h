#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Something the canvas draws over its rect: an image or a text. A raycast target takes the taps
// that land on its rect (whatever its colour's alpha), so that nothing below, UI or world, gets them.
class Graphic : public UIBehaviour {
    ENGINE_COMPONENT(Graphic)
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    unsigned roles() const override { return kGraphic; }

    // A multiplier on top of `color`, owned by the controls (pressed and disabled tints, a toggle's
    // mark). Not saved.
    Color tint() const { return tint_; }
    void set_tint(Color c) { tint_ = c; }

  private:
    Color tint_ = Color::White();
};

// A sprite in the element's rect, whole, nine-sliced or partly filled.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
  public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    // Filled images: a bar across, a bar up, or a sweep about a corner, an edge's middle or the centre.
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin per method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the
    // corner, 0 bottom left, 1 top left, 2 top right, 3 bottom right. Radial180: the edge, 0 bottom,
    // 1 left, 2 top, 3 right. Radial360: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.

    std::string sprite;             // content path; empty draws a plain rectangle in `color`
    Type imageType = Type::Simple;  // ("type" would hide Component::type())
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Sliced: the sprite's unstretched margins in its authored units: left, bottom, right, top.
    glm::vec4 border{0, 0, 0, 0};

    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float v);

  private:
    float fillAmount_ = 1;
};

// The outline of what a filled image covers, in 0..1 of its rect (y up), drawn as a fan of
// triangles from its first point (a sweep's centre). Empty when nothing shows.
std::vector<glm::vec2> FillPolygon(Image::FillMethod method, int origin, bool clockwise, float amount);

// A drop shadow of a graphic: a copy in `effectColor` moved by `effectDistance` (canvas units,
// y up). The colour's alpha is multiplied by the graphic's own.
class Shadow : public UIBehaviour {
    ENGINE_COMPONENT(Shadow)
  public:
    Color effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{1, -1};

    unsigned roles() const override { return kEffect; }
    // The offsets of the copies, in canvas units.
    virtual std::vector<glm::vec2> Offsets() const { return {effectDistance}; }
};

// An outline: four shadow copies, one towards each diagonal. An outline is a kind of shadow.
class Outline : public Shadow {
    ENGINE_COMPONENT(Outline)
  public:
    std::vector<glm::vec2> Offsets() const override;
};

}  // namespace engine::ui
