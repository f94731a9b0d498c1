#pragma once
#include <string>

#include "engine/core/Descriptor.h"
#include "engine/render/DrawList.h"

namespace engine {

// A flat picture standing at its object's position, facing the screen. Its world size is the
// art's authored size at 100 units a world unit, times the object's scale.
class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer)
  public:
    std::string sprite;  // content path, e.g. "sprites/placeholder/table_round.svg"
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    glm::vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom left of the picture
    glm::vec2 size{0, 0};         // world units; 0 means the authored size

    static constexpr float kPixelsPerUnit = 100;
};

// Plain text standing in the world (floating amounts, labels), facing the screen.
class TextLabel : public Component {
    ENGINE_COMPONENT(TextLabel)
  public:
    std::string text;
    float fontSize = 0.6f;  // world units
    Color color = Color::White();
    bool bold = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float width = 6;  // world units of the box the text is centred in
};

}  // namespace engine
