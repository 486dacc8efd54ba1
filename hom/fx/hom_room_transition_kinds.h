#pragma once
// The framework's room-transition kinds that work on pictures of the rooms:
// the crossfade, the pans (straight and eased), the sweeps and the grids
// (swirl, vortex, fade-and-scale) and the page turn. Each takes a
// picture of the old room at the hand-over and draws it with the live new
// room; a picture that cannot be had ends the half at once, and the room
// still changes. RegisterRoomTransitionKinds files them in the registry.

#include <cstdint>
#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/fx/hom_room_transition.h"
#include "ui/ui_sprite.h"
#include "vfx/vfx_book.h"
#include "vfx/vfx_vert_grid.h"

class ImageCache;

namespace hom {

class HOMRoomTransitionFactory;

// The current room drawn into a new picture of the screen size rounded up
// to powers of two, cleared to the colour first; null (nothing held) when
// no picture can be had. The caller releases it.
ImageCache* CaptureTransitionRoom(HOMRoomTransitionHost* host, const char* tag, uint32_t clearColour);
// The state's whole scene drawn into such a picture, cleared to opaque black.
ImageCache* CaptureTransitionScene(HOMRoomTransitionHost* host, const char* tag);
// A picture of the screen drawn as a quad of the screen's size at the
// offset (screen fractions), through its texture window.
void DrawTransitionImage(ImageCache* image, const math::Vec2& offset, uint32_t colour);

// The old scene fades out over the live new room in 3 s, whatever the
// record's Duration; the out half is a 0.1 s pause.
class HOMGameTransitionCrossfade : public HOMRoomTransition {
 public:
  static constexpr float kOutTime = 0.1f;
  static constexpr float kInTime = 3.0f;
  HOMGameTransitionCrossfade(const RoomTransitionInfo& record, const std::string& room, HOMRoomTransitionHost* host);
  ~HOMGameTransitionCrossfade() override;
  bool KeepsStateRunning() const override { return false; }
  void OnFromCompleted() override;
  void RenderScene() override;

  // The picture of the old room the hand-over took, which fades out over
  // the new one; null before.
  ImageCache* GetImage() const { return image_; }
  bool IsStarted() const { return started_; }
  const ui::UISprite& GetPicture() const { return picture_; }
  // The picture's alpha (0..1) at a progress: up in the first half, down in
  // the second.
  static float PictureAlpha(float progress);

 private:
  ImageCache* image_ = nullptr;
  ui::UISprite picture_;
  bool hasPicture_ = false;
  bool started_ = false;
};

// The old room slides out and the new one in, as one strip, with the
// record's picture (scaled to the screen's height or width) between them.
class HOMGameTransitionPan : public HOMRoomTransition {
 public:
  HOMGameTransitionPan(const RoomTransitionInfo& record, const std::string& room, HOMRoomTransitionHost* host,
                       const math::Vec2& endOffset);
  ~HOMGameTransitionPan() override;
  bool DrawsScene() const override { return false; }
  void Tick(float dt) override;
  void OnFromCompleted() override;
  void RenderScene() override;

  // Where the old room, the picture and the new room stand at a progress.
  struct Strip {
    math::Vec2 oldRoom;
    math::Vec2 picture;
    math::Vec2 newRoom;
  };
  Strip Layout(float progress) const;

  math::Vec2 start{0.0f, 0.0f};
  math::Vec2 end{0.0f, 0.0f};
  math::Vec2 gap{0.0f, 0.0f};
  ImageCache* GetOldImage() const { return oldImage_; }
  ImageCache* GetNewImage() const { return newImage_; }
  const ui::UISprite& GetPicture() const { return picture_; }

 private:
  ImageCache* oldImage_ = nullptr;
  ImageCache* newImage_ = nullptr;
  ui::UISprite picture_;
  bool hasPicture_ = false;
  bool ticked_ = false;
};

// A pan whose progress eases: b = sin(a * a * 1.570795) with a the part of
// the time left.
class HOMGameTransitionNaturalPan : public HOMGameTransitionPan {
 public:
  using HOMGameTransitionPan::HOMGameTransitionPan;
  float GetProgress() const override;
};

// A moving edge uncovers the live new room from under the old room's picture.
class HOMGameTransitionSweep : public HOMRoomTransition {
 public:
  HOMGameTransitionSweep(const RoomTransitionInfo& record, const std::string& room, HOMRoomTransitionHost* host,
                         bool fromLeft);
  ~HOMGameTransitionSweep() override;
  void Tick(float dt) override;
  void OnFromCompleted() override;
  void RenderScene() override;
  // The old room's page once the hand-over has drawn it; it covers the
  // screen until the turn's first step.
  ImageCache* GetImage() const;
  // The wipe's direction: 0 for "sweep_left", 1 for "sweep_right".
  int32_t WipeDirection() const { return fromLeft_ ? 0 : 1; }

 private:
  ImageCache* image_ = nullptr;
  bool fromLeft_;
};

// A picture of the room current at the half's first tick, drawn through a
// vertex grid that darkens towards the end of the out half and brightens
// during the in half.
class HOMGameTransitionGridBase : public HOMRoomTransition {
 public:
  using HOMRoomTransition::HOMRoomTransition;
  ~HOMGameTransitionGridBase() override;
  bool DrawsScene() const override { return false; }
  void Tick(float dt) override;
  void OnFromCompleted() override;
  void RenderScene() override;
  virtual void CreateGrid() = 0;
  virtual void InitCache();

  vfx::VFXVertGrid* GetGrid() const { return grid_.get(); }
  // The old room's page once the hand-over has drawn it; it covers the
  // screen until the turn's first step.
  ImageCache* GetImage() const;

 protected:
  std::unique_ptr<vfx::VFXVertGrid> grid_;
  ImageCache* image_ = nullptr;
};

// A 30 x 30 swirl of 540 degrees.
class HOMGameTransitionSwirl : public HOMGameTransitionGridBase {
 public:
  static constexpr int32_t kCells = 30;
  static constexpr float kAngle = 540.0f;
  using HOMGameTransitionGridBase::HOMGameTransitionGridBase;
  void CreateGrid() override;
};

// A 30 x 30 vortex at its own angle.
class HOMGameTransitionVortex : public HOMGameTransitionGridBase {
 public:
  using HOMGameTransitionGridBase::HOMGameTransitionGridBase;
  void CreateGrid() override;
};

// The old room grows to the record's "scale" while darkening; the new room
// shrinks back from the default scale while brightening (only the out half
// is prepared, so only it reads the record).
class HOMGameTransitionFadeScale : public HOMGameTransitionGridBase {
 public:
  static constexpr float kDefaultScale = 1.15f;
  using HOMGameTransitionGridBase::HOMGameTransitionGridBase;
  void CreateGrid() override;
  void Prepare() override;
  void Tick(float dt) override;
  // The grid's size (both directions) at a progress.
  float SizeAt(float progress) const { return 1.0f + (scale - 1.0f) * progress; }

  float scale = kDefaultScale;
};

// The old room turns over like a page to show the new one, in 1 s; no
// click hurries it. The out half is skipped: everything happens in the in
// half, from the hand-over on.
class HOMGameTransitionBook : public HOMRoomTransition {
 public:
  static constexpr float kDuration = 1.0f;
  HOMGameTransitionBook(const RoomTransitionInfo& record, const std::string& room, HOMRoomTransitionHost* host,
                        bool forward);
  ~HOMGameTransitionBook() override;
  bool DrawsScene() const override { return showsScene_; }
  bool KeepsStateRunning() const override { return false; }
  float GetValue() const override { return -1.0f; }
  void Tick(float dt) override;
  void OnFromCompleted() override;
  void RenderScene() override;

  bool IsStarted() const { return started_; }
  bool IsTurning() const { return turning_; }
  bool IsForward() const { return forward_; }
  vfx::VFXBook& GetEffect() { return effect_; }
  // The old room's page once the hand-over has drawn it; it covers the
  // screen until the turn's first step.
  ImageCache* GetImage() const;

 private:
  vfx::VFXBook effect_;
  float duration_ = kDuration;
  bool started_ = false;
  bool turning_ = false;
  bool showsScene_ = true;
  bool forward_;
  // The old room's page is opaque over every pixel: laid over the whole
  // screen it needs no blending.
  bool coverOpaque_ = false;
};

void RegisterRoomTransitionKinds(HOMRoomTransitionFactory& factory);

}  // namespace hom
