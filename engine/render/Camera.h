#pragma once
#include "engine/core/Descriptor.h"
#include "engine/render/OrthographicCamera.h"

namespace engine {

// The scene's orthographic camera: its object's position and rotation, a size, a background.
// The main camera is the first enabled one tagged "MainCamera" (else the first enabled one).
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
  public:
    float orthographicSize = 5;
    Color backgroundColor{0.96f, 0.91f, 0.84f, 1};
    float nearClipPlane = 0.3f;

    static Camera* main();
    // Width over height of the screen the camera draws to.
    float aspect() const { return ScreenSize().x / ScreenSize().y; }
    // The maths of this camera for a screen of `pixels` (the canvas by default).
    OrthographicCamera Projection() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const {
        return Projection().WorldToScreenPoint(world);
    }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const {
        return Projection().ScreenToWorldPoint(screen);
    }
    Ray ScreenPointToRay(const glm::vec2& screen) const { return Projection().ScreenPointToRay(screen); }

    // The screen the cameras draw to, in pixels (the canvas size); set by the renderer.
    static glm::vec2 ScreenSize();
    static void SetScreenSize(glm::vec2 size);
};

}  // namespace engine
