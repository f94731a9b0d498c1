#pragma once
#include <functional>
#include <memory>
#include <vector>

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
    RenderResources& resources() { return resources_; }

    // Other drawers (the UI canvas, particles) add their commands to each frame after the scene's.
    using Contributor = std::function<void(RenderFrame&, RenderResources&)>;
    int AddContributor(Contributor contributor);
    void RemoveContributor(int id);
    // The renderer of the running app, if any.
    static SceneRenderer* Current();

  private:
    Engine& engine_;
    RenderResources& resources_;
    RenderBackend& backend_;
    int hook_ = 0;
    std::vector<std::pair<int, Contributor>> contributors_;
    int nextContributor_ = 1;
    SceneRenderer* previous_ = nullptr;
};

}  // namespace engine
