/*
 * Converts points between world space, viewport fractions and screen pixels, and makes rays from
 * the last two. The screen versions only scale by pixelSize and go through the viewport ones.
 * WorldToViewportPoint and ViewportToWorldPoint are inverses, so a change to one needs the
 * matching change in the other.
 */
#include "engine/render/OrthographicCamera.h"

namespace engine {

glm::vec3 OrthographicCamera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::inverse(rotation) * (world - position);
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // With orthographicSize 5 on a 1440 x 2560 screen halfWidth is 2.8125, so a point 2.8125 to
    // the right gets x = 1. Nothing is clamped: points out of view fall outside 0..1.
    return {0.5f + local.x / (2 * halfWidth), 0.5f + local.y / (2 * halfHeight), local.z};
}

glm::vec3 OrthographicCamera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * pixelSize.x, v.y * pixelSize.y, v.z};
}

glm::vec3 OrthographicCamera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    return position + right() * ((viewport.x - 0.5f) * 2 * halfWidth) +
           up() * ((viewport.y - 0.5f) * 2 * halfHeight) + forward() * viewport.z;
}

glm::vec3 OrthographicCamera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint({screen.x / pixelSize.x, screen.y / pixelSize.y, screen.z});
}

Ray OrthographicCamera::ViewportPointToRay(const glm::vec2& viewport) const {
    return {ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane}), glm::normalize(forward())};
}

Ray OrthographicCamera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay({screen.x / pixelSize.x, screen.y / pixelSize.y});
}

}  // namespace engine
