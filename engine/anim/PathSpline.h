#pragma once
#include <vector>

#include "engine/core/Descriptor.h"

namespace engine {

// A Bézier path: cubic segments through control points kept in the object's local space
// (3n + 1 points for n segments; each segment shares its end point with the next). The parameter
// 0..1 runs over the segments in equal shares and is clamped to that range.
class PathSpline : public Component {
    ENGINE_COMPONENT(PathSpline)
  public:
    std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};

    // World space.
    glm::vec3 GetPoint(float t) const;
    glm::vec3 GetVelocity(float t) const;
    // The unit tangent in world space (zero for a path with no length there).
    glm::vec3 GetDirection(float t) const;

    int ControlPointCount() const { return static_cast<int>(points.size()); }
    int CurveCount() const { return points.size() < 4 ? 0 : static_cast<int>((points.size() - 1) / 3); }
    // Local space; an index outside the points stops the program with a message.
    glm::vec3 GetControlPoint(int index) const;
    void SetControlPoint(int index, const glm::vec3& point);

    void Awake() override;

  private:
    // The segment and its local parameter for t; -1 when there is no segment.
    int Segment(float t, float& local) const;
};

}  // namespace engine
