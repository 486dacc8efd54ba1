#pragma once
// The ink-blot room transition: the new room shows through the growing ink
// blots of a splash over a picture of the old scene, taken at the hand-over.
// The framework names no kind of it: a game builds its kind on
// hom::HOMRoomTransitionInkblot and supplies at least the blots' parameter
// text. hom::HOMRoomTransitionSplash is the splash over a picture of the
// whole scene that the transition (and the ink-blot puzzles) draw through.

#include <cstdint>
#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/fx/hom_room_transition.h"
#include "vfx/vfx_splash.h"

class ImageCache;

namespace hom {

class HOMRoomTransitionInkblot;

class HOMRoomTransitionSplash : public vfx::VFXSplash {
 public:
  HOMRoomTransitionSplash(int32_t screenWidth, int32_t screenHeight, HOMRoomTransitionInkblot* owner);
  ~HOMRoomTransitionSplash() override;

  // The picture of the whole scene, taken now; false when none can be had.
  bool Setup(HOMRoomTransitionHost* host);

  bool IsReady() const override { return image_ != nullptr && maskTarget != nullptr; }
  void DrawFromImage() override;
  void DrawToImage() override;

  ImageCache* GetImage() const { return image_; }

  HOMRoomTransitionInkblot* owner;
  HOMRoomTransitionHost* host = nullptr;

 private:
  ImageCache* image_ = nullptr;
  math::Vec2 uv_{1.0f, 1.0f};
};

class HOMRoomTransitionInkblot : public HOMRoomTransition {
 public:
  using HOMRoomTransition::HOMRoomTransition;
  bool DrawsScene() const override { return alpha < 1.0f; }
  bool KeepsStateRunning() const override { return false; }
  float GetValue() const override { return -1.0f; }
  void Tick(float dt) override;
  void OnFromCompleted() override;
  void RenderScene() override;

  // Hooks after each picture is drawn.
  virtual void OnFromImageDrawn() {}
  virtual void OnToImageDrawn() {}
  virtual void CreateSplash();
  virtual void AddBlots();
  // The parameter text of a blot: the kind must say.
  virtual void GetBlotParams(std::string& params) = 0;
  virtual void GetBlotKind(std::string& kind) { kind = "inkblot"; }
  virtual int32_t GetBlotCount() { return 3; }
  // The blot's size at its start and at its end.
  virtual void GetBlotSize(math::Vec2& range) { range = {1.0f, 1.0f}; }
  // The range each blot's duration is drawn from.
  virtual void GetBlotDuration(math::Vec2& range) { range = {1.0f, 1.0f}; }
  virtual math::Vec2 GetBlotPosition(int32_t index);

  HOMRoomTransitionSplash* GetSplash() const { return splash.get(); }

  std::unique_ptr<HOMRoomTransitionSplash> splash;
  // How opaque the old scene is drawn.
  float alpha = 1.0f;
};

}  // namespace hom
