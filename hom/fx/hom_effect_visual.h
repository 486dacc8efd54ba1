#pragma once
// The named effects that show something other than particles over their
// area: an animated sprite or a run of images, a floating localised text, a
// keyframed scene, a picture that swells as it fades, a picture breaking
// into flying shards, and a Theora movie.

#include <cstdint>
#include <memory>
#include <string>

#include "core/param_set.h"
#include "core/vec.h"
#include "hom/play/hom_fx_services.h"
#include "ui/ui_sprite.h"

class TheoraStream;

namespace cutscene {
class Video;
}

namespace vfx {
class SimpleTextSFX;
class VFXShatterFXBase;
}  // namespace vfx

namespace hom {

// The record's picture centred on the area (plus the offset), at its own
// size; after its animation the record's "Items" follow one by one. An
// untimed sprite (no Duration) ends after its last picture, a timed one
// starts over until its counter runs out.
class HOMEffectSprite : public HOMEffect {
 public:
  void Start() override;
  bool IsUntimed() const override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;

  const ui::UISprite& GetSprite() const { return sprite_; }
  // -1 while the record's picture shows, else the entry of "Items".
  int32_t GetFrame() const { return frame_; }

 private:
  ui::UISprite sprite_;
  int32_t frame_ = -1;
};

// The localised text of the parameter string (the key itself without a
// translation) rising from the area's centre in the record's font.
class HOMEffectText : public HOMEffect {
 public:
  HOMEffectText();
  ~HOMEffectText() override;
  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;

  vfx::SimpleTextSFX* GetText() const { return text_.get(); }

 private:
  std::unique_ptr<vfx::SimpleTextSFX> text_;
};

// A keyframed scene ("file", a bare name from cutscenes/ and ".lua" added
// when missing) played to its end, over and over unless "noloop"; centred,
// its screen centre lands on the area's centre.
class HOMEffectVideo : public HOMEffect {
 public:
  explicit HOMEffectVideo(bool centred) : centred_(centred) {}
  ~HOMEffectVideo() override;
  void Start() override;
  void Restart() override;
  void Expire() override { finished = true; }
  bool IsUntimed() const override { return true; }
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;

  cutscene::Video* GetScene() const { return scene_; }
  // The name the scene was asked for.
  const std::string& GetSceneName() const { return sceneName_; }
  // A bare name gets the scenes' folder and ".lua".
  static std::string ScenePath(const std::string& name);

 private:
  cutscene::Video* scene_ = nullptr;
  std::string sceneName_;
  bool centred_;
};

// The picture ("image", else the widget's or the item's own) and the
// running time ("duration", else the record's, else 1 s; at least 0.01 s)
// of the picture effects.
class HOMEffectImageBase : public HOMEffect {
 public:
  const ui::UISprite& GetSprite() const { return sprite_; }
  float GetDuration() const { return duration_; }

 protected:
  // False (finished) without a record, or without a picture to take.
  bool StartImage();

  ui::UISprite sprite_;
  num::ParamSet params_;
  float duration_ = 1.0f;
};

// The picture swells to 1.5 times its size as it fades out.
class HOMEffectFadeImage : public HOMEffectImageBase {
 public:
  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
};

// The picture cut into "width" x "height" shards ("rect" ones, else
// triangles) that fly apart at "minspeed" to "maxspeed", spin at "minrot" to
// "maxrot" degrees a second and fade unless "nofade".
class HOMEffectShatter : public HOMEffectImageBase {
 public:
  HOMEffectShatter();
  ~HOMEffectShatter() override;
  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;

  vfx::VFXShatterFXBase* GetShatter() const { return shatter_.get(); }
  // What the parameters came to.
  struct Cut {
    int32_t columns = 4;
    int32_t rows = 4;
    float minSpeed = 0.25f;
    float maxSpeed = 0.5f;
    float minSpin = 30.0f;
    float maxSpin = 180.0f;
    bool rect = false;
    bool fade = true;
  };
  const Cut& GetCut() const { return cut_; }
  static Cut ReadCut(const num::ParamSet& params);

 private:
  std::unique_ptr<vfx::VFXShatterFXBase> shatter_;
  Cut cut_;
};

// A movie, one picked at random from "file" (split on ",;|"), centred on
// the area at its own size; it plays once (once more per Restart) and
// stands still while the game does.
class HOMEffectStream : public HOMEffect {
 public:
  HOMEffectStream();
  ~HOMEffectStream() override;
  void Start() override;
  void Restart() override { ++replays_; }
  void Expire() override { finished = true; }
  bool IsUntimed() const override { return true; }
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;

  TheoraStream* GetStream() const { return stream_.get(); }
  // The movie picked at start.
  const std::string& GetMovie() const { return movie_; }
  // One of the names the list holds, each as likely; "" for an empty list.
  static std::string PickMovie(const std::string& list);

 private:
  std::unique_ptr<TheoraStream> stream_;
  std::string movie_;
  math::Vec2 extent_{1.0f, 1.0f};
  math::Vec2 movieSize_{0.0f, 0.0f};
  int32_t replays_ = 0;
};

}  // namespace hom
