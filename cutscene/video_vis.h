#pragma once
// What a scene object looks like: a sprite (optionally lip-synced), a bone
// character, the same character composited through its own render target,
// a particle system, a soft body, a vertex animation or a Theora clip. The
// visual owns the engine's drawable, loads it from the object's image name
// and maps the object's state onto it whenever it is drawn.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "anim/biped_instance.h"
#include "anim/vanim_instance.h"
#include "core/hashed_name.h"
#include "core/meta_factory.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

class TheoraStream;
class Image;
class ImageCache;

namespace audio {
class LipSyncLevels;
}
namespace part2d {
class Part2DSystem;
}
namespace vfx {
class SFXSoftbody;
}

namespace cutscene {

class VidObjBase;

class VideoVisBase {
 public:
  explicit VideoVisBase(VidObjBase* owner) : owner(owner) {}
  virtual ~VideoVisBase() = default;
  VideoVisBase(const VideoVisBase&) = delete;
  VideoVisBase& operator=(const VideoVisBase&) = delete;

  virtual void Render(const math::Vec2& viewPos, float viewScale) = 0;
  virtual void RenderDebug(const math::Vec2& viewPos, float viewScale) = 0;
  // The finished flag, which the object ignores.
  virtual bool Update(float dt) = 0;
  virtual bool PreRender(float /*dt*/) { return true; }
  virtual void SetImage(const std::string& name) { imageName = name; }
  virtual void Restart() {}
  virtual void ReleaseImages() {}
  virtual void SetTime(float /*seconds*/) {}
  virtual void Stop() { SetLipSync(nullptr, "", ""); }
  virtual void Renew() {}
  virtual void SetVisible(bool /*visible*/) {}
  virtual bool HitTest(const math::Vec2& point) = 0;
  virtual bool HasHitTest() const = 0;
  virtual void Layout(const math::Vec2& /*viewPos*/, float /*viewScale*/) {}
  virtual bool SupportsLipSync() const { return false; }
  virtual void SetLipSync(audio::LipSyncLevels* tracker, const std::string& voice, const std::string& inner);

  const std::string& GetKindName() const { return kindName.GetName(); }

  VidObjBase* owner;
  util::HashedName kindName;
  bool isMask = false;
  std::string imageName;
  audio::LipSyncLevels* lipSyncTracker = nullptr;
  std::string lipSyncVoice;
  std::string lipSyncInner;

 protected:
  // The object's screen position through the view.
  math::Vec2 MappedCentre(const math::Vec2& viewPos, float viewScale) const;
  // The rectangle of the given centre and size into the object's bounds.
  void SetOwnerBounds(const math::Vec2& centre, const math::Vec2& drawnSize) const;
  // A rectangle of the size scaled by the object, centred on it.
  bool RectHit(const math::Vec2& point) const;
};

class VideoVisSprite : public VideoVisBase {
 public:
  // The mouth level of the voice-over: 0 unless it is the one playing. The
  // audio's voice-over road unless a test sets its own.
  using LevelSource = int32_t (*)(const std::string& voice, audio::LipSyncLevels& tracker, float dt);
  static inline LevelSource levelSource = nullptr;

  explicit VideoVisSprite(VidObjBase* owner) : VideoVisBase(owner) {}
  void Render(const math::Vec2& viewPos, float viewScale) override;
  void RenderDebug(const math::Vec2& viewPos, float viewScale) override;
  bool Update(float dt) override;
  void SetImage(const std::string& name) override;
  void SetTime(float seconds) override { sprite.SetTime(seconds); }
  void ReleaseImages() override { sprite.UnloadImage(); }
  bool HitTest(const math::Vec2& point) override;
  bool HasHitTest() const override { return sprite.HasImage(); }
  void Layout(const math::Vec2& viewPos, float viewScale) override;
  bool SupportsLipSync() const override { return true; }
  void SetLipSync(audio::LipSyncLevels* tracker, const std::string& voice, const std::string& inner) override;

  // The picture last asked for (a lip-sync picture while the mouth is open).
  const std::string& GetShownName() const { return shown_; }

  ui::UISprite sprite;

 private:
  void Place(const math::Vec2& viewPos, float viewScale);
  void Show(const std::string& name);

  std::string shown_;
  std::string maskFor_;
};

class VideoVisBiped : public VideoVisBase {
 public:
  explicit VideoVisBiped(VidObjBase* owner) : VideoVisBase(owner) {}
  void Render(const math::Vec2& viewPos, float viewScale) override;
  void RenderDebug(const math::Vec2& viewPos, float viewScale) override;
  bool Update(float dt) override;
  void SetImage(const std::string& name) override;
  void Restart() override { instance.time = 0.0f; }
  void SetTime(float seconds) override { instance.time = seconds * instance.speed; }
  void ReleaseImages() override { instance.ReleaseImages(); }
  bool HitTest(const math::Vec2& point) override { return instance.FindBoneAt(point) != nullptr; }
  bool HasHitTest() const override { return instance.GetAnimation() != nullptr; }

  bones::BipedInstance instance;

 protected:
  void Bind(const std::string& name);
  void Draw(const math::Vec2& viewPos, float viewScale, uint32_t colour);
};

// The character composited through a render target of its own, so that its
// colour and alpha apply to the whole figure at once (no bone shows through
// another while it fades). Without a target (none could be had, or the
// renderer allows none) it draws as a plain character.
class VideoVisAlphaBiped : public VideoVisBiped {
 public:
  explicit VideoVisAlphaBiped(VidObjBase* owner);
  ~VideoVisAlphaBiped() override;
  void SetImage(const std::string& name) override { Bind(name); }
  // Takes a screen-sized target from the image-cache pool unless it holds one.
  void Renew() override;
  void Stop() override;
  void SetVisible(bool visible) override;
  // Draws the character, uncoloured, into the target with the scene's view.
  bool PreRender(float dt) override;
  void Render(const math::Vec2& viewPos, float viewScale) override;

  ImageCache* GetTarget() const { return target_; }

 private:
  void ReleaseTarget();

  ImageCache* target_ = nullptr;
  math::Vec2 targetSize_{1.0f, 1.0f};  // in pixels, as asked of the pool
  // The character's bounds, view position and view scale of the last
  // drawing into the target (or straight to the screen).
  float drawnBounds_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  math::Vec2 drawnViewPos_;
  float drawnViewScale_ = 0.0f;
};

class VideoVisP2D : public VideoVisBase {
 public:
  explicit VideoVisP2D(VidObjBase* owner) : VideoVisBase(owner) {}
  ~VideoVisP2D() override;
  void Render(const math::Vec2& viewPos, float viewScale) override;
  void RenderDebug(const math::Vec2& /*viewPos*/, float /*viewScale*/) override {}
  bool Update(float dt) override;
  void SetImage(const std::string& name) override;
  void Renew() override;
  bool HitTest(const math::Vec2& point) override { return RectHit(point); }
  bool HasHitTest() const override { return true; }

  part2d::Part2DSystem* system = nullptr;
};

class VideoVisSoftbody : public VideoVisBase {
 public:
  explicit VideoVisSoftbody(VidObjBase* owner);
  ~VideoVisSoftbody() override;
  void Render(const math::Vec2& viewPos, float viewScale) override;
  void RenderDebug(const math::Vec2& viewPos, float viewScale) override;
  bool Update(float dt) override;
  void SetImage(const std::string& name) override;
  void ReleaseImages() override;
  bool HitTest(const math::Vec2& point) override;
  bool HasHitTest() const override { return body != nullptr; }

  std::unique_ptr<vfx::SFXSoftbody> body;

 private:
  void Place();
};

class VideoVisVAnim : public VideoVisBase {
 public:
  explicit VideoVisVAnim(VidObjBase* owner) : VideoVisBase(owner) {}
  void Render(const math::Vec2& viewPos, float viewScale) override;
  void RenderDebug(const math::Vec2& viewPos, float viewScale) override;
  bool Update(float dt) override;
  void SetImage(const std::string& name) override;
  void Restart() override { instance.time = 0.0f; }
  void SetTime(float seconds) override;
  void ReleaseImages() override;
  bool HitTest(const math::Vec2& point) override { return instance.HitTest(point) != nullptr; }
  bool HasHitTest() const override { return instance.GetAnimation() != nullptr; }

  bones::VAnimInstance instance;

 private:
  void Place(const math::Vec2& viewPos, float viewScale, float rotation);
};

class VideoVisStream : public VideoVisBase {
 public:
  explicit VideoVisStream(VidObjBase* owner);
  ~VideoVisStream() override;
  void Render(const math::Vec2& viewPos, float viewScale) override;
  void RenderDebug(const math::Vec2& /*viewPos*/, float /*viewScale*/) override {}
  bool Update(float dt) override;
  // Opens the clip unless the same one is open already.
  void SetImage(const std::string& name) override;
  void SetTime(float seconds) override;
  // Closes the stream and forgets its name, so that showing the same clip
  // again opens it again.
  void ReleaseImages() override;
  bool HitTest(const math::Vec2& point) override { return RectHit(point); }
  bool HasHitTest() const override { return stream != nullptr; }
  void Renew() override;

  std::unique_ptr<TheoraStream> stream;
  // Streams opened over the visual's life (one per distinct clip).
  int32_t opened = 0;

 private:
  std::string releasedName_;
};

// The kinds by name: "sprite", "biped", "p2d", "alpha_biped", "softbody",
// "vanim", "ogv".
class VideoVisFactory : public num::MetaFactory1<VideoVisBase, VidObjBase*> {
 public:
  static VideoVisFactory& Instance();
  VideoVisBase* Create(std::string_view kind, VidObjBase* owner) const;

 private:
  VideoVisFactory();
};

}  // namespace cutscene
