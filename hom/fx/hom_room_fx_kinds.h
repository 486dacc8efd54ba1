#pragma once
// The room-wide effects a room runs over its scene by name ("kind[params]"):
// a blur of the room, a light following the pointer through a dark room
// (drawn by a lighting layer, a light scene or an alpha grid),
// drifting snow or mist, a fade to black opening a story, a shaking screen
// and a zoom onto an item. Each is registered with the room's effect
// registry under its kind name.

#include <cstdint>
#include <memory>
#include <string>

#include "core/counter.h"
#include "core/param_set.h"
#include "core/vec.h"
#include "audio/vo_helper.h"
#include "hom/play/room/hom_room_fx.h"

class ImageCache;

namespace vfx {
class VFXAlphaGrid;
struct VFXAlphaBrush;
class VFXBlur;
class VFXLightObj;
class VFXLightScene;
class VFXSnow;
class LightingScene;
class SceneLight;
}  // namespace vfx

namespace ui {
class UISprite;
}

namespace hom {

class HOMOverlay;

// Registers every kind below with the room's effect registry (once).
void RegisterRoomFXKinds();

// The union of the room items' rectangles; false when it is empty (a side
// within 0.00001 of nothing).
bool RoomItemBounds(HOMRoom* room, math::Vec2& position, math::Vec2& size);

// "blur[preset]": the room's items blurred behind a veil fading in to the
// preset's strength, the room standing still beneath; "1" three passes,
// "2" five, "3" five at a stronger veil and a finer amount.
class HOMRoomBlur : public HOMRoomFX {
 public:
  explicit HOMRoomBlur(HOMRoom* room);
  ~HOMRoomBlur() override;
  void OnStart() override;
  void End() override { fadingOut_ = true; }
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool DrawsRoomUnder() const override;
  bool PausesRoom() const override { return true; }
  const void* GetEffectObject() const override { return blur_.get(); }

  struct Preset {
    int32_t passes = 5;
    float targetAlpha = 0.67f;
    float amount = 0.25f;
  };
  // The preset the parameters' first character picks.
  static Preset ReadPreset(const std::string& param);
  float GetAlpha() const { return alpha_; }
  const Preset& GetPreset() const { return preset_; }

 protected:
  // Sets up the blur over the room's items with the preset; false when the
  // room has no items.
  bool StartBlur(const std::string& presetText);
  void Capture();
  void SetAlpha(float alpha);

  std::unique_ptr<vfx::VFXBlur> blur_;
  math::Vec2 boundsPosition_{0.0f, 0.0f};
  math::Vec2 boundsSize_{0.0f, 0.0f};
  Preset preset_;
  float alpha_ = 0.0f;
  bool fadingOut_ = false;
  bool captured_ = false;
};

// "zoomto[item[name]|zoom[z]|duration[s]|mask[image]|blur[preset]]": the
// screen closes in on an item (by up to 4 times) and opens out again,
// seen through a mask when one is given; nothing older runs meanwhile.
class HOMRoomZoomTo : public HOMRoomBlur {
 public:
  explicit HOMRoomZoomTo(HOMRoom* room);
  ~HOMRoomZoomTo() override;
  void OnStart() override;
  void OnStop() override;
  void End() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool DrawsRoomUnder() const override { return capturing_; }
  bool PausesRoom() const override { return false; }
  bool ShowsEffectsBelow() const override { return false; }

  float GetZoomInTime() const { return zoomIn_.start; }
  float GetZoomOutTime() const { return zoomOut_.start; }
  float GetMaxZoom() const { return maxZoom_; }
  // Whether the zoomed room shows through a lens.
  bool IsMasked() const { return mask_ != nullptr; }
  // How far in, 0 to 1.
  float GetProgress() const;
  // The enlargement now: 1 out, the most zoom all the way in.
  float GetZoom() const;
  // The top-left corner and the size of the part of the captured screen
  // shown (screen fractions).
  void GetWindow(math::Vec2& corner, math::Vec2& size) const;

 private:
  void CaptureScreen();
  void ReleaseCaches();
  // The captured screen's window shown now, as texture coordinates.
  void GetWindowUV(math::Vec2& uv0, math::Vec2& uv1) const;
  // Draws the zoomed window through the lens into the second picture.
  void DrawThroughMask();

  math::Vec2 focus_{0.5f, 0.5f};
  float maxZoom_ = 2.0f;
  math::Vec2 startOffset_{0.0f, 0.0f};
  math::Vec2 endOffset_{0.0f, 0.0f};
  ImageCache* screen_ = nullptr;
  ImageCache* masked_ = nullptr;
  math::Counter zoomIn_{1.0f, 1.0f};
  math::Counter zoomOut_{1.0f, 1.0f};
  std::unique_ptr<ui::UISprite> mask_;
  bool useBlur_ = false;
  bool lensDrawn_ = false;
  bool capturing_ = false;
  bool locked_ = false;
};

// "shake[time[s]|amp[pixels]|speed[v]|sound[name]]": the room's items
// jolt about for a while, with a sound kept in step.
class HOMRoomShake : public HOMRoomFX {
 public:
  explicit HOMRoomShake(HOMRoom* room);
  ~HOMRoomShake() override;
  void OnStart() override;
  void End() override { fadingOut_ = true; }
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool DrawsRoomUnder() const override { return capturing_ || alpha_ < 0.99f; }

  float GetAmplitude() const { return amplitude_; }
  float GetDuration() const { return duration_.start; }
  // The sound played with the shake, empty without one.
  const std::string& GetSound() const { return sound_; }
  // Its channel while it sounds (held while the room is paused), else none.
  const audio::SyncSound* GetSoundSync() const { return soundSync_.get(); }
  // The offset the room is drawn at now.
  math::Vec2 GetShakeOffset() const;

 private:
  // Stopped also once the shake has finished.
  void KeepSoundInStep(bool stopped);
  void Capture();

  math::Vec2 boundsPosition_{0.0f, 0.0f};
  math::Vec2 boundsSize_{0.0f, 0.0f};
  float alpha_ = 0.0f;
  bool paused_ = false;
  bool fadingOut_ = false;
  bool capturing_ = false;
  math::Counter duration_{3.0f, 3.0f};
  float amplitude_ = 0.05f;
  float speed_ = 1.0f;
  math::Counter step_{0.0f, -1.0f};
  math::Vec2 from_{0.0f, 0.0f};
  math::Vec2 to_{0.0f, 0.0f};
  math::Vec2 uvExtent_{1.0f, 1.0f};
  ImageCache* cache_ = nullptr;
  std::string sound_;
  // Kept on the shake's own time, so a paused room silences it and it
  // picks up where the shake is when the room runs again.
  std::unique_ptr<audio::SyncSound> soundSync_;
  float soundTime_ = 0.0f;
};

// "snow[record]": flakes or mist of a record of the snow table drift over
// the room; once ended no new ones come and the effect ends with the last.
class HOMRoomSnowFX : public HOMRoomFX {
 public:
  explicit HOMRoomSnowFX(HOMRoom* room);
  ~HOMRoomSnowFX() override;
  void OnStart() override;
  void End() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  const void* GetEffectObject() const override { return snow_.get(); }

  vfx::VFXSnow* GetSnow() const { return snow_.get(); }
  // Steps of 0.1 s run at start.
  int32_t GetWarmUpSteps() const { return warmUpSteps_; }

 private:
  std::unique_ptr<vfx::VFXSnow> snow_;
  int32_t warmUpSteps_ = 0;
};

// "fadestory[scene[name]|action[name]]": the room fades to black, the story
// scene opens over it, and once it closes the room fades back three times
// as fast; nothing older runs meanwhile.
class HOMRoomFadeToStory : public HOMRoomFX {
 public:
  explicit HOMRoomFadeToStory(HOMRoom* room);
  ~HOMRoomFadeToStory() override;
  void OnStart() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool ShowsEffectsBelow() const override { return false; }
  bool DrawsRoomUnder() const override { return alpha_ < 0.99f; }
  bool PausesRoom() const override { return true; }
  const void* GetEffectObject() const override { return overlay_; }

  float GetAlpha() const { return alpha_; }
  bool IsFadingIn() const { return fadingIn_; }
  // The story it opened, until that closes.
  HOMOverlay* GetOverlay() const { return overlay_; }

 private:
  static void OnOverlayClosed(HOMOverlay* overlay, void* owner, intptr_t value);

  HOMOverlay* overlay_ = nullptr;
  std::string scene_;
  std::string action_;
  float alpha_ = 0.0f;
  float speed_ = 1.0f;
  bool fadingIn_ = true;
  bool subscribed_ = false;
};

// "lighting[sprite[item]]": the room dark but for a light at the pointer,
// lit only while the named item (if any) is held.
class HOMRoomLighting : public HOMRoomFX {
 public:
  explicit HOMRoomLighting(HOMRoom* room);
  ~HOMRoomLighting() override;
  void OnStart() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool LightsRoom() const override { return true; }
  const void* GetEffectObject() const override { return scene_.get(); }

  const std::string& GetSprite() const { return sprite_; }
  const std::string& GetItem() const { return item_; }
  bool IsLit() const;

 private:
  std::unique_ptr<vfx::LightingScene> scene_;
  vfx::SceneLight* light_ = nullptr;
  std::string sprite_;
  std::string item_;
};

// "lightscene[sprite[item]]": as the lighting, on a light scene of the kind
// the renderer can draw (a darkness layer, else an alpha grid); the complex
// lights add their lamps to that scene.
class HOMRoomLightScene : public HOMRoomFX {
 public:
  explicit HOMRoomLightScene(HOMRoom* room);
  ~HOMRoomLightScene() override;
  void OnStart() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool LightsRoom() const override { return true; }
  const void* GetEffectObject() const override { return scene_.get(); }

  vfx::VFXLightScene* GetScene() const { return scene_.get(); }
  vfx::VFXLightObj* GetLight() const { return light_; }
  const std::string& GetSprite() const { return sprite_; }
  const std::string& GetItem() const { return item_; }
  bool IsLit() const;

 private:
  std::unique_ptr<vfx::VFXLightScene> scene_;
  vfx::VFXLightObj* light_ = nullptr;
  std::string sprite_;
  std::string item_;
};

// "alphagrid[image[name]|rad[r]|fallout[f]|width[n]|height[n]]": a dark
// picture laid over the room through a grid of cells, with a round hole of
// the radius at the pointer that follows it once it moves.
class HOMRoomAlphaGrid : public HOMRoomFX {
 public:
  // The most cells a side, so a square grid still fits one indexed draw.
  static constexpr int32_t kMaxCells = 160;

  explicit HOMRoomAlphaGrid(HOMRoom* room);
  ~HOMRoomAlphaGrid() override;
  void OnStart() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  const void* GetEffectObject() const override { return grid_.get(); }

  vfx::VFXAlphaGrid* GetGrid() const { return grid_.get(); }
  vfx::VFXAlphaBrush* GetHole() const { return hole_; }
  const std::string& GetImageName() const { return imageName_; }
  int32_t GetColumns() const { return columns_; }
  int32_t GetRows() const { return rows_; }

 private:
  std::unique_ptr<vfx::VFXAlphaGrid> grid_;
  std::unique_ptr<ui::UISprite> image_;
  vfx::VFXAlphaBrush* hole_ = nullptr;
  math::Vec2 startMouse_{0.0f, 0.0f};
  std::string imageName_;
  int32_t columns_ = 50;
  int32_t rows_ = 50;
};

}  // namespace hom
