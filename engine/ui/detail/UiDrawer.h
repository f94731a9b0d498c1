#pragma once
// Private to the UI .cpp files.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class RenderResources;
}

namespace engine::ui {

// What the UI keeps per renderer: the texture of every text drawn lately, and the layouter.
class UiDrawer {
  public:
    explicit UiDrawer(RenderResources& resources);
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    struct TextTexture {
        TextureId texture{};
        glm::vec2 size{0, 0};     // pixels
        glm::vec2 topLeft{0, 0};  // pixels from the rect's top left
    };
    // The texture of a text in its rect, laid out and rendered again only when something that
    // shapes it changed.
    TextTexture TextFor(const Text& text, glm::vec2 rectSize, float pixelsPerUnit,
                        const std::vector<TextEffect>& effects);
    // Drops the textures of texts not drawn for a while (hidden or gone).
    void EndFrame();

    void DrawItems(RenderFrame& frame, const std::vector<UiSystem::DrawItem>& items, float screenHeight,
                   float pixelScale, float canvasScale);

    RenderResources& resources() { return resources_; }
    int layouts() const { return layouter_.layoutCount(); }
    int cached() const { return static_cast<int>(entries_.size()); }

  private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        FontStyle fontStyle{};
        TextAnchor alignment{};
        float lineSpacing = 0;
        bool richText = false, bestFit = false;
        int minSize = 0, maxSize = 0;
        HorizontalWrapMode horizontal{};
        VerticalWrapMode vertical{};
        Rgba8 color{};
        glm::vec2 rectSize{0, 0};
        float pixelsPerUnit = 0;
        std::vector<TextEffect> effects;
    };
    struct Entry {
        Key key;
        bool valid = false;
        TextTexture texture;
        uint64_t lastUsed = 0;
    };
    static bool Same(const Key& k, const Text& t, glm::vec2 rectSize, float ppu,
                     const std::vector<TextEffect>& effects);

    RenderResources& resources_;
    TextLayouter layouter_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
    std::vector<TextEffect> effects_;  // scratch
    std::vector<Shadow*> shadows_;     // scratch
};

}  // namespace engine::ui
