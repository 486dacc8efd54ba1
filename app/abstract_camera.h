#pragma once
// The frame camera opens and closes the device frame. AbstractCamera keeps a
// camera's eye, orientation, projection settings, the colour the frame is
// cleared to and an optional viewport; FbCamera drives the renderer's scene
// with them: begin scene, camera transforms and viewport, clear, end scene and
// present. All game drawing is 2D with pre-transformed screen vertices, so the
// transforms handed to the device stay identity matrices; the eye, orientation
// and projection are kept for the users of the camera, never turned into
// matrices.

#include <cstdint>
#include <memory>

#include "core/vec.h"

namespace camera {

class AbstractCamera;

// Something that moves a camera once a frame.
class CameraController {
 public:
  virtual ~CameraController() = default;
  virtual void Update(AbstractCamera& camera, float frameDelta) = 0;
};

struct Viewport {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  float minZ = 0.0f;
  float maxZ = 1.0f;
};

class AbstractCamera {
 public:
  static constexpr uint32_t kDefaultClearColour = 0xFF000000u;
  // The device's camera transform kinds.
  static constexpr int32_t kWorldTransform = 1;
  static constexpr int32_t kProjectionTransform = 2;

  AbstractCamera(const math::Vec3& eye, const math::Vec3& target, const math::Vec3& up, float fieldOfView,
                 float aspect, float nearZ, float farZ);
  virtual ~AbstractCamera();
  AbstractCamera(const AbstractCamera&) = delete;
  AbstractCamera& operator=(const AbstractCamera&) = delete;

  // False when the frame cannot be drawn (the device is lost or recovering).
  virtual bool Begin(bool clear) = 0;
  virtual bool End() = 0;
  virtual void CopyFrom(const AbstractCamera& other);
  virtual void Update(float frameDelta);
  virtual bool Present() { return false; }

  void LookAt(const math::Vec3& eye, const math::Vec3& target, const math::Vec3& up);
  void SetProjection(float nearZ, float farZ, float fieldOfView, float aspect);
  // Made on first use with x = y = 0.
  void SetViewport(uint32_t width, uint32_t height, float minZ, float maxZ);
  bool ClearScreen(bool target, bool depth, bool stencil, float depthValue);

  void SetClearColour(uint32_t argb) { clearColour_ = argb; }
  uint32_t GetClearColour() const { return clearColour_; }
  // Takes ownership; the camera deletes it.
  void SetController(std::unique_ptr<CameraController> controller) { controller_ = std::move(controller); }
  CameraController* GetController() const { return controller_.get(); }

  const math::Vec3& GetEye() const { return eye_; }
  const math::Vec3& GetForward() const { return forward_; }
  const math::Vec3& GetUp() const { return up_; }
  const math::Vec3& GetRight() const { return right_; }
  float GetFieldOfView() const { return fieldOfView_; }
  float GetAspect() const { return aspect_; }
  float GetNear() const { return near_; }
  float GetFar() const { return far_; }
  uint32_t GetScreenWidth() const { return screenWidth_; }
  uint32_t GetScreenHeight() const { return screenHeight_; }
  const Viewport* GetViewport() const { return viewport_.get(); }
  const float* GetWorldTransform() const { return world_; }
  const float* GetProjectionTransform() const { return projection_; }

 protected:
  // Every derived matrix goes back to identity.
  void RefreshDerived();

  float world_[16];
  math::Vec3 eye_;
  math::Vec3 forward_;
  math::Vec3 up_;
  math::Vec3 right_;
  float projection_[16];
  float fieldOfView_ = 0.0f;
  float aspect_ = 1.0f;
  float near_ = 0.0f;
  float far_ = 0.0f;
  uint32_t clearColour_ = kDefaultClearColour;
  uint32_t screenHeight_ = 0;
  uint32_t screenWidth_ = 0;
  std::unique_ptr<Viewport> viewport_;
  std::unique_ptr<CameraController> controller_;
};

// The frame-buffer camera over the renderer (Graphics::Instance).
class FbCamera : public AbstractCamera {
 public:
  FbCamera(const math::Vec3& eye, const math::Vec3& target, const math::Vec3& up, float fieldOfView, float aspect,
           float nearZ, float farZ);

  bool Begin(bool clear) override;
  bool End() override;
  bool Present() override;
};

}  // namespace camera
