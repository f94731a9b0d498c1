#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/render/OrthographicCamera.h"

using engine::OrthographicCamera;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The café's set-up: the camera high over the floor (y = 0), pitched down 35 degrees.
OrthographicCamera CafeCamera() {
    OrthographicCamera cam;
    cam.position = {0, 18.8f, -20};
    cam.rotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));
    cam.orthographicSize = 13.6f;
    cam.pixelSize = {1440, 2560};
    return cam;
}

// Where a ray meets the floor plane y = 0.
glm::vec3 HitFloor(const engine::Ray& ray) {
    const float t = -ray.origin.y / ray.direction.y;
    return ray.GetPoint(t);
}
}  // namespace

TEST(OrthographicCamera, TiltedOverTheFloorFurtherBackIsHigherAndSortsBehind) {
    const OrthographicCamera cam = CafeCamera();
    ASSERT_LT(cam.forward().y, 0) << "pitched down";
    const glm::vec3 front{0, 0, 0}, back{0, 0, 6};
    const glm::vec3 frontScreen = cam.WorldToScreenPoint(front);
    const glm::vec3 backScreen = cam.WorldToScreenPoint(back);
    EXPECT_GT(backScreen.y, frontScreen.y);
    EXPECT_NEAR(backScreen.x, frontScreen.x, 1e-3f);
    // Further along forward: a larger depth, which the draw list draws first (behind).
    EXPECT_GT(cam.Depth(back), cam.Depth(front));
    EXPECT_NEAR(backScreen.z, cam.Depth(back), 1e-4f);
    // The floor is foreshortened: 6 units back rise by 6 sin(35) units on screen.
    EXPECT_NEAR(backScreen.y - frontScreen.y, 6 * std::sin(glm::radians(35.0f)) * cam.pixelsPerUnit(), 0.05f);
    // Right on the floor is right on screen.
    EXPECT_GT(cam.WorldToScreenPoint({3, 0, 0}).x, frontScreen.x);
}

TEST(OrthographicCamera, ScreenEdgesFollowSizeAndAspect) {
    OrthographicCamera cam;  // at the origin, looking along +z
    cam.orthographicSize = 10;
    cam.pixelSize = {1440, 2560};
    const float halfWidth = 10 * 1440.0f / 2560.0f;
    ExpectNear(cam.WorldToScreenPoint({0, 0, 5}), {720, 1280, 5}, 1e-3f, "centre");
    ExpectNear(cam.WorldToScreenPoint({-halfWidth, -10, 1}), {0, 0, 1}, 1e-2f, "bottom left is the origin");
    ExpectNear(cam.WorldToScreenPoint({halfWidth, 10, 1}), {1440, 2560, 1}, 1e-2f, "top right");
    ExpectNear(cam.WorldToViewportPoint({halfWidth, 0, 2}), {1, 0.5f, 2}, 1e-5f, "viewport right edge");
    ExpectNear(cam.ViewportToWorldPoint({0, 1, 3}), {-halfWidth, 10, 3}, 1e-4f, "viewport top left");
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 128);
}

TEST(OrthographicCamera, ScreenRaysRunAlongForwardThroughThePointSeen) {
    const OrthographicCamera cam = CafeCamera();
    const glm::vec3 onFloor[] = {{0, 0, 0}, {4.5f, 0, 3}, {-7, 0, -2.5f}};
    for (const glm::vec3& p : onFloor) {
        const glm::vec3 screen = cam.WorldToScreenPoint(p);
        const engine::Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
        ExpectNear(ray.direction, cam.forward(), 1e-5f, "parallel rays");
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        EXPECT_NEAR(cam.Depth(ray.origin), cam.nearClipPlane, 1e-4f) << "starts on the near plane";
        ExpectNear(HitFloor(ray), p, 1e-3f, "a tap finds the floor point drawn under it");
        // And back: the screen point with its depth names the same world point.
        ExpectNear(cam.ScreenToWorldPoint(screen), p, 1e-3f, "screen to world");
    }
}

TEST(OrthographicCamera, RollAndYawMoveTheScreenAxes) {
    OrthographicCamera cam;
    cam.orthographicSize = 5;
    cam.pixelSize = {1000, 1000};
    // Rolled 90 degrees about forward: the camera's right is world +y.
    cam.rotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
    const glm::vec3 s = cam.WorldToScreenPoint({0, 2, 1});
    EXPECT_NEAR(s.x, 500 + 2 * 100, 1e-2f);
    EXPECT_NEAR(s.y, 500, 1e-2f);
    // Yawed 90 degrees: the camera looks along world +x.
    cam.rotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
    ExpectNear(cam.forward(), {1, 0, 0}, 1e-6f, "yawed forward");
    EXPECT_NEAR(cam.Depth({7, 0, 0}), 7, 1e-5f);
}
