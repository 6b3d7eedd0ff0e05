/*
 * Turns a camera's settings and drawn pose into matrices, a pixel rectangle, cull distances and
 * point conversions. The conversions meet in viewport space: world to screen goes through it one
 * way, screen to world and screen rays the other. Pose, screen size and aspect are read again on
 * each call, so a result holds only while camera and device stay as they were. The lookups read
 * the world's render lists, which cameras join in onEnable and leave in onDisable.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/math/Scalar.h"
#include "engine/render/RenderPose.h"
#include "engine/render/RenderRegistry.h"

namespace qm {

// registrySlot_ is left out: it belongs to the camera's place in the render lists, not to its
// scene data.
QM_COMPONENT(Camera, Component) {
  type.field("fieldOfView", &Camera::fieldOfView);
  type.field("nearClipPlane", &Camera::nearClipPlane);
  type.field("farClipPlane", &Camera::farClipPlane);
  type.field("depth", &Camera::depth);
  type.field("clearFlags", &Camera::clearFlags);
  type.field("backgroundColor", &Camera::backgroundColor);
  type.field("cullingMask", &Camera::cullingMask);
  type.field("layerCullDistances", &Camera::layerCullDistances);
  type.field("rect", &Camera::rect);
  type.field("orthographic", &Camera::orthographic);
  type.field("orthographicSize", &Camera::orthographicSize);
  type.field("lensFlares", &Camera::lensFlares);
}

Camera::Camera() = default;

// The slot passed to add is what remove later finds the camera by, so the two calls must stay
// paired on the same world.
void Camera::onEnable() { renderLists(gameObject().world()).cameras.add(this, registrySlot_); }
void Camera::onDisable() { renderLists(gameObject().world()).cameras.remove(registrySlot_); }

std::vector<Camera*> Camera::allCameras() {
  if (!World::hasCurrent()) return {};
  return allCameras(World::current());
}

std::vector<Camera*> Camera::allCameras(const World& world) {
  // A copy, so sorting does not disturb the registry's own order, which the slots depend on.
  std::vector<Camera*> out = renderLists(world).cameras.items();
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    // std::sort is not stable; without the id, cameras of equal depth could change places between
    // frames.
    return a->instanceId() < b->instanceId();
  });
  return out;
}

Camera* Camera::main() { return World::hasCurrent() ? main(World::current()) : nullptr; }

Camera* Camera::main(const World& world) {
  Camera* best = nullptr;
  // The list is in no order relied on here, so the lowest id is searched for. Without a tagged
  // camera the result is null.
  for (Camera* c : renderLists(world).cameras.items())
    if (c->gameObject().compareTag("MainCamera") && (!best || c->instanceId() < best->instanceId())) best = c;
  return best;
}

float Camera::cullDistance(int layer) const {
  // With farClipPlane 1000, an entry of 200 gives 200, an entry of 1500 gives 1000, and an entry
  // of 0 or layer 40 gives 1000.
  const float d = layer >= 0 && static_cast<std::size_t>(layer) < layerCullDistances.size()
                      ? layerCullDistances[static_cast<std::size_t>(layer)]
                      : 0.0f;
  return d > 0.0f ? std::min(d, farClipPlane) : farClipPlane;
}

void Camera::setLayerCullDistances(const std::vector<float>& distances) {
  layerCullDistances = distances;
  // Pads with zeros or cuts off, so exactly 32 entries remain.
  layerCullDistances.resize(32, 0.0f);
}

void Camera::renderPose(Vec3& position, Quat& rotation) const { render::drawnPose(transform(), position, rotation); }

Rect Camera::pixelRect() const {
  const Device& d = Device::current();
  const float w = static_cast<float>(d.screenWidth), h = static_cast<float>(d.screenHeight);
  const float x0 = math::clamp01(rect.x), y0 = math::clamp01(rect.y);
  // The edges are clamped, not the size, so a rectangle partly off the screen is cut: x -0.25 with
  // width 0.5 leaves 0 to 0.25.
  const float x1 = math::clamp01(rect.x + rect.width), y1 = math::clamp01(rect.y + rect.height);
  // rect is bottom-up; pixel rectangles are top-down.
  return {x0 * w, (1.0f - y1) * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  // An empty viewport gives 1, which keeps the division and the projection finite.
  return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 Camera::viewMatrix(const Vec3& position, const Quat& rotation) { return Mat4::viewFromPose(position, rotation); }

Mat4 Camera::worldToCameraMatrix() const {
  Vec3 p;
  Quat q;
  renderPose(p, q);
  return viewMatrix(p, q);
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
  // The perspective divides by the depth range and needs a near plane above zero, so a near plane
  // of 0 becomes 0.0001.
  const float n = std::max(1e-4f, nearClipPlane);
  const float f = std::max(n + 1e-3f, farClipPlane);
  if (orthographic) {
    const float h = orthographicSize, w = h * aspectRatio;
    return Mat4::orthographic(-w, w, -h, h, n, f);
  }
  // At 180 degrees the tangent of the half angle has no finite value, hence the limit of 179.
  return Mat4::perspective(math::clamp(fieldOfView, 0.01f, 179.0f), aspectRatio, n, f);
}

Mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
  Vec3 p;
  Quat q;
  renderPose(p, q);
  const Vec4 clip = projectionMatrix() * (viewMatrix(p, q) * Vec4{world.x, world.y, world.z, 1.0f});
  // Measured along the forward axis, not in a straight line, because viewportToWorldPoint expects
  // that as its z.
  const float distance = Vec3::dot(world - p, q * Vec3::forward());
  // Behind the camera the perspective divide mirrors the point; keep the sign of w so callers can test z.
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, distance};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
  Vec3 p;
  Quat q;
  renderPose(p, q);
  const float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return p + q * Vec3{ndcX * w, ndcY * h, viewport.z};
  }
  // The same clamp as in projectionMatrix; if they differed, points would not survive the way
  // there and back. At 90 degrees and aspect 1, viewport (1, 0.5, 10) becomes local (10, 0, 10).
  const float t = std::tan(math::clamp(fieldOfView, 0.01f, 179.0f) * math::kDeg2Rad * 0.5f);
  const Vec3 local{ndcX * t * aspect() * viewport.z, ndcY * t * viewport.z, viewport.z};
  return p + q * local;
}

Vec2 Camera::viewportToScreenPoint(const Vec2& v) const {
  const Rect r = pixelRect();
  // Viewport y goes up and screen y down: v.y = 1 lands on r.y, the top edge.
  return {r.x + v.x * r.width, r.y + (1.0f - v.y) * r.height};
}

Vec2 Camera::screenToViewportPoint(const Vec2& s) const {
  const Rect r = pixelRect();
  return {r.width > 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height > 0.0f ? 1.0f - (s.y - r.y) / r.height : 0.0f};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  const Vec3 v = worldToViewportPoint(world);
  const Vec2 s = viewportToScreenPoint({v.x, v.y});
  return {s.x, s.y, v.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
  const Vec2 v = screenToViewportPoint({screen.x, screen.y});
  return viewportToWorldPoint({v.x, v.y, screen.z});
}

Ray Camera::viewportPointToRay(const Vec2& viewport) const {
  Vec3 p;
  Quat q;
  renderPose(p, q);
  // The near plane is limited as in projectionMatrix, so the ray starts on the plane that is
  // really used.
  const float n = std::max(1e-4f, nearClipPlane);
  const Vec3 onNear = viewportToWorldPoint({viewport.x, viewport.y, n});
  // Orthographic rays are parallel and differ only in their start; perspective rays fan out from
  // the camera's position.
  if (orthographic) return {onNear, q * Vec3::forward()};
  return {onNear, (onNear - p).normalized()};
}

Ray Camera::screenPointToRay(const Vec2& screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

}  // namespace qm
