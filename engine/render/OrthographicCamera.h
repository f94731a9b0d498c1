#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The maths of an orthographic camera, nothing drawn. Axes as the game's scenes are authored: the
// camera looks along its local +z, with +y up and +x right on screen. Screen points are pixels with
// the origin at the bottom left; viewport points run 0..1 over the screen. The z of a screen or
// viewport point is the distance along the camera's forward, which is also the sort depth.
class OrthographicCamera {
  public:
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float orthographicSize = 5;       // half the view height, in world units
    float nearClipPlane = 0.3f;       // where screen rays start
    glm::vec2 pixelSize{1440, 2560};  // the screen the camera draws to

    float aspect() const { return pixelSize.x / pixelSize.y; }
    glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation * glm::vec3(1, 0, 0); }
    // Screen pixels per world unit, the same across and up.
    float pixelsPerUnit() const { return pixelSize.y / (2 * orthographicSize); }

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Starts on the near plane and runs along forward: every ray of an orthographic camera is parallel.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // Distance along forward; larger is further, and SortKey draws further first.
    float Depth(const glm::vec3& world) const { return glm::dot(world - position, forward()); }
};

}  // namespace engine
