#pragma once
#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderResources.h"

namespace engine {

class Engine;

// Turns the active cameras, sprites and labels of the scene into a frame for a backend, once a frame
// at the engine's render step.
class SceneRenderer {
public:
    SceneRenderer(Engine& engine, RenderResources& resources, RenderBackend& backend);
    ~SceneRenderer();

    RenderFrame BuildFrame();
    RenderBackend& backend() { return backend_; }

private:
    Engine& engine_;
    RenderResources& resources_;
    RenderBackend& backend_;
    int hook_ = 0;
};

}  // namespace engine
