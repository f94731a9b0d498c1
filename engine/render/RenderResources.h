#pragma once
#include <string>

#include "engine/core/Program.h"

#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

// The textures and fonts every backend draws from. Made before the backends and kept until after
// them, so ids taken at load time (a sprite's texture) stay good for the whole run.
class RenderResources {
  public:
    explicit RenderResources(std::string contentRoot = Program().contentDir)
        : textures_(std::move(contentRoot)), text_(textures_) {}

    TextureCache& textures() { return textures_; }
    TextCache& text() { return text_; }

    // Ages both caches; a backend calls it once per presented frame.
    void EndFrame() {
        text_.EndFrame();
        textures_.EndFrame();
    }

  private:
    TextureCache textures_;
    TextCache text_;
};

}  // namespace engine
