/*
 * Rebuilds the camera's axes and settings when they are set, and brackets the drawing of a frame
 * on the renderer with Begin, End and Present. LookAt and SetProjection both finish in
 * RefreshDerived, so the matrices Begin hands over are identity whatever was passed in. An
 * FbCamera runs the base constructor first and then sets the projection again from the screen
 * size. The renderer is looked up on each call, so a camera can exist before there is one.
 */
#include "app/abstract_camera.h"

#include <algorithm>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"

namespace camera {

namespace {

void SetIdentity(float m[16]) {
  std::fill(m, m + 16, 0.0f);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

}  // namespace

AbstractCamera::AbstractCamera(const math::Vec3& eye, const math::Vec3& target, const math::Vec3& up,
                               float fieldOfView, float aspect, float nearZ, float farZ) {
  SetIdentity(world_);
  SetIdentity(projection_);
  LOG(MSG_INIT) << "Camera created";
  LookAt(eye, target, up);
  SetProjection(nearZ, farZ, fieldOfView, aspect);
}

AbstractCamera::~AbstractCamera() { LOG(MSG_COMMENT) << "Camera Destroyed"; }

// Up is only a hint: right comes from up and forward, then up is rebuilt square to both. Forward
// (0, 0, 1) with up (0, 1, 0) gives right (1, 0, 0). Eye and target must differ and up must not be
// parallel to the view, or a vector of zero length is left to normalise.
void AbstractCamera::LookAt(const math::Vec3& eye, const math::Vec3& target, const math::Vec3& up) {
  eye_ = eye;
  forward_ = target - eye;
  forward_.Normalize();
  up_ = up;
  up_.Normalize();
  right_ = up_.Cross(forward_);
  right_.Normalize();
  up_ = forward_.Cross(right_);
  up_.Normalize();
  RefreshDerived();
}

void AbstractCamera::SetProjection(float nearZ, float farZ, float fieldOfView, float aspect) {
  SetIdentity(projection_);
  fieldOfView_ = fieldOfView;
  aspect_ = aspect;
  near_ = nearZ;
  far_ = farZ;
  RefreshDerived();
}

void AbstractCamera::RefreshDerived() {
  // 2D drawing with pre-transformed vertices: nothing the camera holds may
  // move what is drawn, so the device only ever sees identity.
  SetIdentity(world_);
  SetIdentity(projection_);
}

void AbstractCamera::SetViewport(uint32_t width, uint32_t height, float minZ, float maxZ) {
  if (!viewport_) viewport_ = std::make_unique<Viewport>();
  viewport_->width = width;
  viewport_->height = height;
  viewport_->minZ = minZ;
  viewport_->maxZ = maxZ;
}

bool AbstractCamera::ClearScreen(bool target, bool depth, bool stencil, float depthValue) {
  if (Graphics* g = Graphics::Instance()) g->Clear(clearColour_, depthValue, 0, target ? 1u : 0u, depth, stencil);
  return true;
}

// Adding forward to the eye gives a target from which LookAt finds the same direction again. The
// viewport, clear colour, controller and screen size are not copied.
void AbstractCamera::CopyFrom(const AbstractCamera& other) {
  const math::Vec3 target = other.eye_ + other.forward_;
  LookAt(other.eye_, target, other.up_);
  SetProjection(other.near_, other.far_, other.fieldOfView_, other.aspect_);
}

void AbstractCamera::Update(float frameDelta) {
  if (controller_) controller_->Update(*this, frameDelta);
}

FbCamera::FbCamera(const math::Vec3& eye, const math::Vec3& target, const math::Vec3& up, float fieldOfView,
                   float aspect, float nearZ, float farZ)
    : AbstractCamera(eye, target, up, fieldOfView, aspect, nearZ, farZ) {
  // The virtual screen as the renderer set it (the screen metrics hold the
  // same size, and the defaults before there is a renderer).
  if (const Graphics* g = Graphics::Instance(); g && g->screenWidth != 0 && g->screenHeight != 0) {
    screenWidth_ = g->screenWidth;
    screenHeight_ = g->screenHeight;
  } else {
    screenWidth_ = util::ScreenMetrics::Instance().width;
    screenHeight_ = util::ScreenMetrics::Instance().height;
  }
  // Replaces the aspect the caller passed with that of the screen; 1024 by 768 gives 1.333.
  SetProjection(nearZ, farZ, fieldOfView_, static_cast<float>(screenWidth_) / static_cast<float>(screenHeight_));
}

// On false nothing has been set or cleared. Without a viewport of its own the camera leaves the
// renderer's as it is.
bool FbCamera::Begin(bool clear) {
  Graphics* g = Graphics::Instance();
  if (!g || !g->BeginScene()) return false;
  g->SetCameraTransform(kWorldTransform, world_);
  g->SetCameraTransform(kProjectionTransform, projection_);
  if (viewport_) {
    CameraViewport vp;
    vp.x = viewport_->x;
    vp.y = viewport_->y;
    vp.width = viewport_->width;
    vp.height = viewport_->height;
    vp.minZ = viewport_->minZ;
    vp.maxZ = viewport_->maxZ;
    g->SetCameraViewport(vp);
  }
  ClearScreen(clear, clear, clear, 1.0f);
  return true;
}

bool FbCamera::End() {
  if (Graphics* g = Graphics::Instance()) g->EndScene();
  return true;
}

bool FbCamera::Present() {
  Graphics* g = Graphics::Instance();
  return g && g->Present();
}

}  // namespace camera
