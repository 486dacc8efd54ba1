#pragma once
// Eyes: one or more eyes sharing one look direction. Each is an eye image, a
// pupil image that slides toward whatever the eyes look at over a fixed move
// time, and an overlay image drawn on top (lids, highlights). A behaviour
// chosen by name decides where they look: the engine brings "follow_cursor"
// (a glance at the mouse at most every half second); the hidden-object
// layer registers its own. The hidden-object layer's eye objects own the
// eyes and forward their tick, draw, click and moves to them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/counter.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/sfx_set.h"

namespace vfx {

class VFXEyes;

// Steers a pair (or more) of eyes; owned by the eyes it is attached to.
class VFXEyeBehavior {
 public:
  VFXEyeBehavior() = default;
  virtual ~VFXEyeBehavior();
  VFXEyeBehavior(const VFXEyeBehavior&) = delete;
  VFXEyeBehavior& operator=(const VFXEyeBehavior&) = delete;

  virtual void Attach(VFXEyes* steered) { eyes = steered; }
  // Before the behaviour is replaced or its eyes are destroyed.
  virtual void Detach() {}
  virtual void Update(float dt) = 0;

  VFXEyes* eyes = nullptr;
  // What stood between square brackets in the behaviour text it came from.
  std::string params;
  math::Counter timer;
};

// Looks at the mouse once the last move has ended, at most every 0.5 s.
class VFXEyeFollowCursor : public VFXEyeBehavior {
 public:
  VFXEyeFollowCursor() { timer = math::Counter(0.5f, 0.5f); }
  void Update(float dt) override;
};

struct EyeCreatorInfo {
  using Creator = VFXEyeBehavior* (*)();
  std::string name;
  Creator creator = nullptr;
};

// The behaviours by name, without regard to case.
class VFXEyeBehaviorFactory : public num::NamedSet<EyeCreatorInfo*> {
 public:
  using EyeCreatorInfo = vfx::EyeCreatorInfo;
  using Creator = EyeCreatorInfo::Creator;

  // Made on first use with "follow_cursor" in it.
  static VFXEyeBehaviorFactory& Instance();

  // An empty name is ignored; a null creator removes the name; otherwise
  // the creator replaces the name's or is added.
  void Register(std::string_view name, Creator creator);
  // A behaviour text is a kind name, optionally followed by parameters in
  // square brackets: "follow_cursor", "watch_piece[3]". Null for an empty
  // or unknown kind.
  VFXEyeBehavior* Create(std::string_view behaviourText) const;

 private:
  VFXEyeBehaviorFactory();
};

class VFXEyes : public SFXSet {
 public:
  VFXEyes();
  ~VFXEyes() override;

  // Loads the three images (the eye with a hit mask when asked; eye and
  // overlay additive when asked), puts the eyes at the point looking at it,
  // pupils centred, a single eye.
  void Setup(const std::string& eye, const std::string& pupil, const std::string& overlay, const math::Vec2& at,
             bool hitMask, bool additive);
  // Moves the eyes and what they look at together.
  void SetPosition(const math::Vec2& at);
  // One more eye at centre + offset; with any, none is drawn at the centre.
  void AddEye(const math::Vec2& offset);
  // A new target starts a move of the pupils; immediate ends it at once.
  void LookAt(const math::Vec2& point, bool immediate);
  // The time of the next move (ignored unless above 0); a move that runs
  // takes it on, no move starts.
  void SetMoveTime(float seconds);
  // Multipliers of leftward and rightward (upward and downward) pupil
  // moves, given as two bounds in either order: the smaller for the negative
  // direction (never above 0), the larger for the positive (never below 0).
  void SetRangeX(const math::Vec2& bounds);
  void SetRangeY(const math::Vec2& bounds);
  // The behaviour the factory makes of the behaviour text (none when it
  // makes none) replaces the old one.
  void SetBehavior(std::string_view behaviourText);
  // The point on one of the eyes' images (their rectangles as last drawn).
  bool HitTest(const math::Vec2& point);

  void Update(float dt) override;
  void Render(const math::Vec2& origin, float scale) override;

  VFXEyeBehavior* GetBehavior() const { return behaviour_.get(); }
  // Where each eye is drawn, in effect coordinates.
  std::vector<math::Vec2> EyePositions() const;

  ui::UISprite eyeImage;
  ui::UISprite pupilImage;
  ui::UISprite overlayImage;
  math::Vec2 centre;
  math::Vec2 target;
  math::Vec2 pupilOffset;
  math::Vec2 pupilFrom;
  math::Vec2 pupilTo;
  std::vector<math::Vec2> eyeOffsets;
  // The move time; remaining below 0 while no move runs.
  math::Counter moveTimer{1.0f, -1.0f};
  float rangeXNeg = -1.0f;
  float rangeXPos = 1.0f;
  float rangeYNeg = -1.0f;
  float rangeYPos = 1.0f;

 private:
  std::unique_ptr<VFXEyeBehavior> behaviour_;
};

}  // namespace vfx
