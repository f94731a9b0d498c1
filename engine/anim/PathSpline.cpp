/*
 * Evaluates a chain of cubic curves in local space and converts the results to world space.
 * Segment maps the path parameter to a curve and a position on it, GetPoint and GetVelocity blend
 * that curve's four control points, and GetDirection normalises the velocity.
 */
#include "engine/anim/PathSpline.h"

#include <algorithm>

namespace engine {

ENGINE_DESCRIBE(PathSpline, Component, ENGINE_FIELD(points))

void PathSpline::Awake() {
    // Only logs: the points are kept, and leftover ones are ignored by CurveCount, so 5 points
    // still give one curve. The size test comes first because size() - 1 would wrap on an empty
    // list.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0)
        Log::Error("PathSpline on \"" + gameObject()->name() + "\" has " + std::to_string(points.size()) +
                   " control points; a path needs 3n + 1 (4, 7, 10, ...)");
}

int PathSpline::Segment(float t, float& local) const {
    const int n = CurveCount();
    if (n == 0) return -1;
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n);
    // With two curves, t = 0.75 scales to 1.5: curve 1, local 0.5. At t = 1 it scales to 2, and
    // the min keeps curve 1 with local 1 instead of running past the end.
    const int i = std::min(static_cast<int>(t), n - 1);
    local = t - static_cast<float>(i);
    return i;
}

glm::vec3 PathSpline::GetPoint(float t) const {
    float u = 0;
    const int s = Segment(t, u);
    // Without a curve the path collapses to its first point, or to the object's origin when there
    // are none.
    if (s < 0) return transform().TransformPoint(points.empty() ? glm::vec3(0) : points.front());
    const glm::vec3 &p0 = points[3 * s], &p1 = points[3 * s + 1], &p2 = points[3 * s + 2],
                    &p3 = points[3 * s + 3];
    const float v = 1 - u;
    const glm::vec3 local = v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
    return transform().TransformPoint(local);
}

glm::vec3 PathSpline::GetVelocity(float t) const {
    float u = 0;
    const int s = Segment(t, u);
    if (s < 0) return glm::vec3(0);
    const glm::vec3 &p0 = points[3 * s], &p1 = points[3 * s + 1], &p2 = points[3 * s + 2],
                    &p3 = points[3 * s + 3];
    const float v = 1 - u;
    // The derivative by the curve's own parameter `u`, not by the path's `t`. The default points
    // give (3, 0, 0) everywhere.
    const glm::vec3 d = 3 * v * v * (p1 - p0) + 6 * v * u * (p2 - p1) + 3 * u * u * (p3 - p2);
    // A direction: the transform's rotation and scale apply, its position does not.
    return transform().TransformPoint(d) - transform().position();
}

glm::vec3 PathSpline::GetDirection(float t) const {
    const glm::vec3 v = GetVelocity(t);
    const float len = glm::length(v);
    // Coinciding control points can make the velocity zero, and dividing by that length would give
    // NaN.
    return len > 0 ? v / len : glm::vec3(0);
}

glm::vec3 PathSpline::GetControlPoint(int index) const {
    if (index < 0 || index >= ControlPointCount())
        Fatal("PathSpline.GetControlPoint(" + std::to_string(index) + ") on \"" + gameObject()->name() +
              "\": it has " + std::to_string(ControlPointCount()) + " points");
    return points[index];
}

void PathSpline::SetControlPoint(int index, const glm::vec3& point) {
    if (index < 0 || index >= ControlPointCount())
        Fatal("PathSpline.SetControlPoint(" + std::to_string(index) + ") on \"" + gameObject()->name() +
              "\": it has " + std::to_string(ControlPointCount()) + " points");
    points[index] = point;
}

}  // namespace engine
