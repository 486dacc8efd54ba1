#pragma once
// The effect a minigame plays when it is won (and, optionally, between its
// rounds) before it closes or goes on: a plain delay, a grid effect from a
// file with a sound, a keyframed cutscene video, or the animation of an
// object in the minigame's room. It may wait for a click. The kinds are made
// by name from a registry; an unknown name silently gives the plain delay.
//
// The grid effects and the cutscene videos are played by subsystems above
// the minigame framework's first pieces: they install their players here.
// Until one is installed, its kind's Start fails with a log line and the
// minigame goes on at once, as after any failure to start.

#include <cstdint>
#include <string>

#include "core/counter.h"
#include "core/meta_factory.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {

// Something an end effect plays: a grid effect set or a cutscene entry.
class HOMEndEffectPlayback {
 public:
  virtual ~HOMEndEffectPlayback() = default;
  virtual void Tick(float dt) = 0;
  virtual bool IsFinished() const = 0;
  // A looping grid set never finishes by itself.
  virtual bool Loops() const { return false; }
  // Back to the start (a video's time set to 0).
  virtual void Reset() = 0;
  virtual void Render(const math::Vec2& position, float scale) = 0;
};

// An item that plays an animation of its own (video and biped items).
class HOMAnimObject {
 public:
  virtual ~HOMAnimObject() = default;
  // reset: stops and rewinds; else advances by dt and sets finished when the
  // animation ended (a video) or wrapped (a biped).
  virtual void AnimateObject(bool reset, float dt, bool& finished) = 0;
};

class HOMMinigameEndDelay {
 public:
  using Registry = num::MetaFactory1<HOMMinigameEndDelay, HOMMinigameBase*>;
  // The players the later subsystems install; null gives no playback.
  struct Players {
    HOMEndEffectPlayback* (*loadGridSet)(const std::string& file) = nullptr;
    HOMEndEffectPlayback* (*acquireVideo)(const std::string& file) = nullptr;
    void (*releaseVideo)(HOMEndEffectPlayback* entry) = nullptr;
    void (*playSound)(const std::string& name, float volume) = nullptr;
  };
  static Players& GetPlayers();

  explicit HOMMinigameEndDelay(HOMMinigameBase* minigame);
  virtual ~HOMMinigameEndDelay() = default;
  HOMMinigameEndDelay(const HOMMinigameEndDelay&) = delete;
  HOMMinigameEndDelay& operator=(const HOMMinigameEndDelay&) = delete;

  // "default", "graphfx", "video" and "animobj", each added when absent.
  static Registry& Factory();
  // "name[parameter]"; an unknown name, or a creator that gives nothing,
  // gives the "default" effect without a parameter.
  static HOMMinigameEndDelay* Create(const std::string& text, HOMMinigameBase* minigame);

  virtual bool HasVisual() { return true; }
  virtual void Start();
  virtual void Reset();
  // A click (not forced) or a skip (forced); answers whether it is over.
  virtual bool TrySkip(bool force);
  virtual void Tick(float dt);
  virtual void RenderBack(const math::Vec2& position, float scale) {
    (void)position;
    (void)scale;
  }
  virtual void RenderMain(const math::Vec2& position, float scale) {
    (void)position;
    (void)scale;
  }
  virtual void UpdatePrompt();
  virtual void Finish();

  bool IsStarted() const { return started; }
  bool IsDone() const { return done; }

  HOMMinigameBase* minigame;
  std::string parameter;
  math::Counter countdown;
  bool countsDown = true;
  bool started = false;
  bool done = false;

 protected:
  const MinigameInfo* Data() const;
  std::string MinigameName() const;
  bool ClickContinue() const;
};

}  // namespace hom

class HOMMinigameEndDefault : public hom::HOMMinigameEndDelay {
 public:
  using HOMMinigameEndDelay::HOMMinigameEndDelay;
  bool HasVisual() override { return false; }
};

class HOMMinigameEndGraphFX : public hom::HOMMinigameEndDelay {
 public:
  explicit HOMMinigameEndGraphFX(hom::HOMMinigameBase* minigame);
  ~HOMMinigameEndGraphFX() override;
  void Start() override;
  void Reset() override;
  bool TrySkip(bool force) override;
  void Tick(float dt) override;
  void RenderMain(const math::Vec2& position, float scale) override;

  hom::HOMEndEffectPlayback* gridSet = nullptr;
  bool skipped = false;
};

class HOMMinigameEndVideoFX : public hom::HOMMinigameEndDelay {
 public:
  explicit HOMMinigameEndVideoFX(hom::HOMMinigameBase* minigame);
  ~HOMMinigameEndVideoFX() override;
  void Start() override;
  void Reset() override;
  bool TrySkip(bool force) override;
  void Tick(float dt) override;
  void RenderMain(const math::Vec2& position, float scale) override;

  hom::HOMEndEffectPlayback* entry = nullptr;
  bool skipped = false;
};

namespace hom {

class HOMMinigameEndAnimObjFX : public HOMMinigameEndDelay {
 public:
  explicit HOMMinigameEndAnimObjFX(HOMMinigameBase* minigame);
  void Start() override;
  void Reset() override;
  bool TrySkip(bool force) override;
  void Tick(float dt) override;
  virtual void OnObjectAnimDone() {}

  HOMItem* item = nullptr;
  bool finished = false;
  bool skipped = false;

 private:
  // False when the item is no animation object.
  bool Animate(bool reset, float dt);
};

}  // namespace hom
