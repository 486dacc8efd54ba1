#pragma once
// Smoke and mist as a room item: the item's image name picks a state of
// its smoke file ("effects/<first image>.lua", global table "Smoke"), and a
// change of the image cross-fades the puffs into the new state's look.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "vfx/vfx_smoke.h"

namespace hom {

class HOMSmoke;

// One state of a smoke file.
struct HOMSmokeState {
  std::string name;
  // The puffs' pictures "effects/<set>_<i>.png", SetC of them.
  std::string textureSet;
  int32_t setCount = 1;
  int32_t rebirths = 3;
  int32_t crossFadeRebirths = 3;
  float genTime = 1.0f;
  float fadeMin = 2.0f;
  float fadeMax = 4.0f;
  float rotSpeed = 30.0f;
  math::Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  math::Vec2 minSpeed{-0.05f, 0.0f};
  math::Vec2 maxSpeed{0.05f, 0.0f};
  bool rotating = false;
  bool spawnRotated = false;
  bool randomBirthPos = false;
};

// The puffs of one state, fading in to its look or out towards another's.
class HOMSmokeGenerator : public vfx::SmokeGenerator {
 public:
  enum Phase : int32_t { kFadingOut = -1, kSteady = 0, kFadingIn = 1 };

  explicit HOMSmokeGenerator(const HOMSmokeState* state);
  void Tick(float dt);
  vfx::Smoke* NewSmoke() override;

  // No more puffs; those alive keep fewer rebirths and turn towards the
  // state's look (towards transparent black without one).
  void FadeOutTowards(const HOMSmokeState* next);
  void FadeIn();

  const HOMSmokeState* GetState() const { return state_; }
  int32_t GetPhase() const { return phase_; }
  const math::Counter& GetFade() const { return fade_; }

 private:
  const HOMSmokeState* state_;
  math::Counter fade_{1.0f, -1.0f};
  math::Vec4 colour_;
  math::Vec4 targetColour_{0.0f, 0.0f, 0.0f, 0.0f};
  math::Vec2 minSpeed_;
  math::Vec2 maxSpeed_;
  int32_t phase_ = kSteady;
};

class HOMSmoke {
 public:
  HOMSmoke();
  ~HOMSmoke();
  HOMSmoke(const HOMSmoke&) = delete;
  HOMSmoke& operator=(const HOMSmoke&) = delete;

  // Reads the file and shows its default state; false when it could not
  // be read.
  bool Load(const std::string& file);
  void SetState(const std::string& name);
  void Tick(float dt);
  void Render(const math::Vec2& offset, float scale);
  void SetPosition(const math::Vec2& position);
  void SetSize(const math::Vec2& size);
  void SetAlpha(float alpha);
  void SetActive(bool active);
  bool IsActive() const;
  bool IsVisible() const;

  float GetStartTime() const { return startTime_; }
  // The 0.1 s steps of the pre-run at the first load, within the step bound.
  int32_t GetStartSteps() const { return startSteps_; }
  const std::string& GetDefaultState() const { return defaultState_; }
  const std::vector<std::unique_ptr<HOMSmokeState>>& GetStates() const { return states_; }
  const HOMSmokeState* FindState(const std::string& name) const;
  HOMSmokeGenerator* GetCurrent() const { return current_.get(); }
  HOMSmokeGenerator* GetNext() const { return next_.get(); }
  const std::string& GetPending() const { return pending_; }

 private:
  std::unique_ptr<HOMSmokeGenerator> current_;
  std::unique_ptr<HOMSmokeGenerator> next_;
  math::Vec2 position_{0.0f, 0.0f};
  math::Vec2 size_{0.0f, 0.0f};
  std::string pending_;
  bool hasPending_ = false;
  std::string defaultState_;
  std::vector<std::unique_ptr<HOMSmokeState>> states_;
  float startTime_ = 0.0f;
  int32_t startSteps_ = 0;
};

// The room item "smoke": options "ClickThru", "Persistent" and "PreTick"
// (seconds the smoke runs ahead before it is first seen).
class HOMItemSmoke : public HOMItem {
 public:
  explicit HOMItemSmoke(HOMRoom* owner) : HOMItem(owner) {}
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width, int32_t height,
            int32_t layer, const std::string& param) override;
  // Back to the record's state: the smoke starts over from its file.
  void Reset() override;
  void SetImage(const std::string& path) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  std::string GetTypeName() const override { return "smoke"; }

  HOMSmoke* GetSmoke() const { return smoke_.get(); }
  // Steps of 0.1 s run ahead at the first visible frame.
  int32_t GetPreTickSteps() const { return preTickSteps_; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemSmoke(owner); }

  // Deletes the smoke and forgets what the item knew of it; the next image
  // makes and loads a new one.
  void ResetSmoke();

 private:
  // "ClickThru" and "Persistent" of the item's record.
  void ReadOptions();

  std::unique_ptr<HOMSmoke> smoke_;
  bool preTickPending_ = false;
  bool hiddenBySelf_ = false;
  bool clickThrough_ = false;
  bool persistent_ = false;
  int32_t preTickSteps_ = 0;
};

}  // namespace hom
