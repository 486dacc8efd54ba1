#pragma once
// The players of the video state, chosen by a kind name: a Theora movie
// fitted into the state's video area or at its own pixel size, or a
// keyframed video scene from "cutscenes/". A wrapper belongs to the video
// state that made it; positions and sizes are fractions of the virtual
// screen.

#include <cstdint>
#include <memory>
#include <string>

#include "core/meta_factory.h"
#include "core/vec.h"

class HOMVideoState;
class TheoraStream;
namespace cutscene {
class Video;
}

class HOMVideoWrapper {
 public:
  explicit HOMVideoWrapper(HOMVideoState* owner) : owner(owner) {}
  virtual ~HOMVideoWrapper() = default;
  HOMVideoWrapper(const HOMVideoWrapper&) = delete;
  HOMVideoWrapper& operator=(const HOMVideoWrapper&) = delete;

  virtual bool Load(const std::string& name) {
    (void)name;
    return false;
  }
  virtual void Unload() {}
  virtual void Tick(float dt) { (void)dt; }
  virtual void Render(const math::Vec2& position, float scale) {
    (void)position;
    (void)scale;
  }
  virtual bool IsDone() { return false; }
  // Seconds played; 0 without a video. fraction = time / duration, or 1
  // when the duration is not positive.
  virtual float GetTime(float* duration, float* fraction) {
    if (duration) *duration = 0.0f;
    if (fraction) *fraction = 1.0f;
    return 0.0f;
  }

  HOMVideoState* owner = nullptr;
  math::Vec2 position{0.0f, 0.0f};
  math::Vec2 size{1.0f, 1.0f};
  bool skipped = false;
};

// The kinds by name; built on first use with "default", "theora",
// "theora_s" and "video". A name already present keeps its creator.
using HOMVideoWrapperFactory = num::MetaFactory1<HOMVideoWrapper, HOMVideoState*>;
HOMVideoWrapperFactory& VideoWrapperFactory();

// A Theora movie through the renderer's video streams.
class HOMTheoraVideoWrapper : public HOMVideoWrapper {
 public:
  HOMTheoraVideoWrapper(HOMVideoState* owner, bool ownSize);
  ~HOMTheoraVideoWrapper() override;

  bool Load(const std::string& name) override;
  void Unload() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, float scale) override;
  bool IsDone() override;
  float GetTime(float* duration, float* fraction) override;

  // The placement for a clip of that pixel size in the owner's video area
  // (none: the whole screen); sets position, size and the texture
  // rectangle, whose full extent in the stream's texture is uvMax.
  void Place(float clipWidth, float clipHeight, const math::Vec2& uvMax);

  std::unique_ptr<TheoraStream> stream;
  math::Vec2 uvPos{0.0f, 0.0f};
  math::Vec2 uvSize{1.0f, 1.0f};
  bool ownSize = false;
};

// A keyframed video scene of the cutscene effects.
class HOMCutsceneVideoWrapper : public HOMVideoWrapper {
 public:
  explicit HOMCutsceneVideoWrapper(HOMVideoState* owner) : HOMVideoWrapper(owner) {}
  ~HOMCutsceneVideoWrapper() override;

  bool Load(const std::string& name) override;
  void Unload() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, float scale) override;
  bool IsDone() override;
  float GetTime(float* duration, float* fraction) override;

  cutscene::Video* scene = nullptr;
};
