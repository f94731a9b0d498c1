#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Rgba.h"

namespace engine {

// Canvas units: the 1440 x 2560 reference screen, origin at the top left, y down (as SVG art is
// authored). Backends scale the canvas to whatever pixels they draw into.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
    bool empty() const { return !(w > 0 && h > 0); }
};

// A texture known to the TextureCache. Index 0 is "none"; the generation tells a reused slot apart.
struct TextureId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const TextureId&) const = default;
    explicit operator bool() const { return index != 0; }
};

// A font file known to the TextCache.
struct FontId {
    uint32_t index = 0;
    bool operator==(const FontId&) const = default;
    explicit operator bool() const { return index != 0; }
};

// Draw order: lower layer first, then lower order in the layer, then the larger depth (further along
// the camera's forward) first, so nearer things cover further ones. Equal keys keep submission order.
struct SortKey {
    int32_t layer = 0;
    int32_t order = 0;
    float depth = 0;
    bool operator==(const SortKey&) const = default;
};

// How a command's pixels combine with what is already drawn. Alpha is the usual straight-alpha "over";
// Additive brightens (glows); Multiply darkens by the source colour (shades); Opaque overwrites.
enum class BlendMode { Alpha, Additive, Multiply, Opaque };

// A textured quad. Either an axis-aligned destination rectangle, flipped and then rotated about a
// pivot, or four free corners (top left, top right, bottom right, bottom left), which ignore the
// rotation. The source rectangle is in the texture's authored units (SVG user size or PNG pixels);
// empty means the whole texture, so a sprite sheet works at every raster size.
struct QuadCommand {
    TextureId texture{};
    Rect dst{};
    std::optional<std::array<glm::vec2, 4>> corners{};
    Rect src{};
    Rgba tint{};
    bool flipX = false;
    bool flipY = false;
    float rotation = 0;           // degrees, clockwise on screen
    glm::vec2 pivot{0.5f, 0.5f};  // in dst, 0..1 from its top left
    BlendMode blend = BlendMode::Alpha;
};

struct Vertex {
    glm::vec2 position{0, 0};  // canvas units
    Rgba color{};
    glm::vec2 uv{0, 0};  // 0..1 over the whole texture
};

// Triangles, coloured per vertex and optionally textured: meshes such as a sphere.
// No indices means the vertices are taken three at a time.
struct TrianglesCommand {
    TextureId texture{};
    std::vector<Vertex> vertices{};
    std::vector<int> indices{};
    BlendMode blend = BlendMode::Alpha;
};

struct FilledRectCommand {
    Rect rect{};
    Rgba color{};
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// One run of plain UTF-8 text placed in a box. The size is the font's pixel size on the reference
// screen; with wrap on, lines break at the box width. Text larger than its box overflows it.
struct TextCommand {
    FontId font{};
    float size = 48;
    Rgba color{};
    std::string text{};
    Rect box{};
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = false;
};

struct DrawCommand {
    SortKey key{};
    std::optional<Rect> clip{};  // canvas units; nothing outside it is drawn
    std::variant<QuadCommand, TrianglesCommand, FilledRectCommand, TextCommand> what;
};

class DrawList {
  public:
    void Add(const SortKey& key, QuadCommand quad, std::optional<Rect> clip = {});
    void Add(const SortKey& key, TrianglesCommand triangles, std::optional<Rect> clip = {});
    void Add(const SortKey& key, FilledRectCommand rect, std::optional<Rect> clip = {});
    void Add(const SortKey& key, TextCommand text, std::optional<Rect> clip = {});
    // A triangle list whose count is not a multiple of 3, or with an index outside its vertices,
    // stops the program: that is a bug in the mesh code, not a state to draw around.
    void Add(DrawCommand command);

    // Into draw order (see SortKey); stable.
    void Sort();

    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }
    void clear() { commands_.clear(); }

  private:
    std::vector<DrawCommand> commands_;
};

// Everything one frame draws. A backend stamps canvasSize with the canvas it presented into, so a
// later screenshot of the same frame knows the layout it was made for.
struct RenderFrame {
    Rgba background{0, 0, 0, 1};
    DrawList draw;
    glm::vec2 canvasSize{0, 0};
};

}  // namespace engine
