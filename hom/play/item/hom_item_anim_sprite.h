#pragma once
// The animated-sprite item fills a room with small wandering things,
// butterflies or fireflies: a number of animated objects that rest on the
// waypoints of a layout, fly from one to another, turn, bob, leave fading
// trails and face the way they go. The item owns its objects; they are not
// items of their own, and each draws at its own position (the item's
// rectangle is not used for drawing). A settings file "anim/<name>.lua"
// defines a global table <name> with the objects' look and motion.
//
// An object is either a picture (a sprite-set entry or an image file, named
// base name + the idle or the moving suffix) whose position is its centre,
// or a bone-sprite animation whose position is its feet (bottom centre).
// A pluggable behaviour, made by name from the behaviour registry, may take
// over resting, moving or the choice of the next target; a name nobody
// registered gives objects without one.
//
// Every random choice draws from the process-wide generator, so a seeded
// generator gives the same flight every run.

#include <cstdint>
#include <string>
#include <vector>

#include "anim/biped_instance.h"
#include "core/angle_follower.h"
#include "core/counter.h"
#include "core/meta_factory.h"
#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMLayout;
class HOMItemAnimSprite;
class HOMAnimSpriteObj;

// The settings of one animated-sprite file, with their defaults.
struct HOMAnimSpriteData {
  std::string Layout;
  std::string IdlePostcat;
  std::string MovePostcat;
  std::string Type = "sprite";
  std::string Behaviour;
  float MoveSpeed = 5.0f;  // pixels per second
  float BobSpeed = 0.0f;   // degrees of phase per second; 0 no bobbing
  float BobAmplitude = 0.0f;
  float RotateSpeed = 360.0f;
  float IdleTime = 1.0f;  // the longest rest
  float TrailTime = 0.0f;
  float TrailDuration = 0.0f;
  float TrailTransparency = 0.1f;
  int32_t TrailCount = 0;
  int32_t ObjectCount = 0;
  bool IsAdditive = false;
  bool ReverseFlip = false;
  bool ClickThru = false;
  bool CanRotate = false;
  bool AvoidVolumes = false;
  bool DisturbWater = false;
  std::vector<std::string> Image;

  // "biped" in any case.
  bool IsBiped() const;
};

// What may steer an object instead of the item's own rules. The base
// answers that it handled nothing and draws nothing.
class HOMAnimSpriteBehaviour {
 public:
  using Registry = num::MetaFactory1<HOMAnimSpriteBehaviour, HOMAnimSpriteObj*>;

  explicit HOMAnimSpriteBehaviour(HOMAnimSpriteObj* object) : object_(object) {}
  virtual ~HOMAnimSpriteBehaviour() = default;
  HOMAnimSpriteBehaviour(const HOMAnimSpriteBehaviour&) = delete;
  HOMAnimSpriteBehaviour& operator=(const HOMAnimSpriteBehaviour&) = delete;

  // True when the rest was handled here.
  virtual bool OnIdleTick(float dt, float& idleTimer) {
    (void)dt;
    (void)idleTimer;
    return false;
  }
  // True when the object was moved here.
  virtual bool Move(HOMAnimSpriteObj& object, float dt) {
    (void)object;
    (void)dt;
    return false;
  }
  // True when a target was chosen here.
  virtual bool ChooseTarget(HOMAnimSpriteObj& object, HOMLayout* layout, math::Vec2& target) {
    (void)object;
    (void)layout;
    (void)target;
    return false;
  }
  virtual void DrawDebug(const math::Vec2& offset, float zoom) {
    (void)offset;
    (void)zoom;
  }

  // The process-wide registry of behaviour kinds by name (case ignored).
  static Registry& Kinds();

 protected:
  HOMAnimSpriteObj* object_;
};

// One wandering object of an animated-sprite item.
class HOMAnimSpriteObj {
 public:
  struct Trail {
    math::Vec2 position;
    math::Counter life;
    float animTime = 0.0f;
    bool facingLeft = false;
  };

  explicit HOMAnimSpriteObj(HOMItemAnimSprite* owner);
  virtual ~HOMAnimSpriteObj();
  HOMAnimSpriteObj(const HOMAnimSpriteObj&) = delete;
  HOMAnimSpriteObj& operator=(const HOMAnimSpriteObj&) = delete;

  // ---- the virtual operations, in slot order
  virtual void Init(const math::Vec2& position) = 0;
  virtual void Update(float dt);
  virtual void Draw(const math::Vec2& offset, float zoom);
  virtual void DrawDebug(const math::Vec2& offset, float zoom);
  // point in room coordinates.
  virtual bool HitTest(const math::Vec2& point) = 0;
  virtual float GetAnimTime() = 0;
  virtual void SetAnimTime(float time) = 0;
  virtual void IdleTick(float dt);
  virtual void DisturbWater(const math::Vec2& position, bool leaving);
  // point is where the object goes on screen: a picture's centre, a bone
  // animation's feet.
  virtual void Render(const math::Vec2& point, float zoom, bool flipped, bool additive, uint32_t colour) = 0;
  virtual void SetAnim(bool moving) = 0;

  // Without CanRotate the heading stays 0; with it, snap turns at once and
  // otherwise the heading turns toward the angle at its speed.
  void SetHeading(float angle, bool snap);
  // The owner's pick of the next target for this object.
  math::Vec2 PickTarget() const;
  // The rest before the next flight: a random time in [0.1, 1] x IdleTime.
  float RandomIdleTime() const;
  // A random entry of the settings' base names (empty without one).
  std::string RandomName() const;

  HOMItemAnimSprite* owner;
  const HOMAnimSpriteData* settings;
  std::string name;
  math::Counter trailTimer;
  math::Vec2 position;
  math::Vec2 size;
  math::Vec2 target;
  math::AngleFollower heading{180.0f, 0.0f};
  float idleTimer = 0.0f;
  HOMAnimSpriteBehaviour* behaviour = nullptr;
  std::vector<Trail> trails;
  float bob = 0.0f;
  float bobPhase = 0.0f;
  bool facingLeft = false;
};

// A picture object: centred on its position.
class HOMAnimSprite : public HOMAnimSpriteObj {
 public:
  explicit HOMAnimSprite(HOMItemAnimSprite* owner) : HOMAnimSpriteObj(owner) {}

  void Init(const math::Vec2& position) override;
  void Update(float dt) override;
  bool HitTest(const math::Vec2& point) override;
  float GetAnimTime() override { return sprite.GetTime(); }
  void SetAnimTime(float time) override;
  void Render(const math::Vec2& point, float zoom, bool flipped, bool additive, uint32_t colour) override;
  void SetAnim(bool moving) override;

  ui::UISprite sprite;
};

// A bone-sprite object: its position is its feet.
class HOMAnimBiped : public HOMAnimSpriteObj {
 public:
  explicit HOMAnimBiped(HOMItemAnimSprite* owner) : HOMAnimSpriteObj(owner) {}

  void Init(const math::Vec2& position) override;
  void Update(float dt) override;
  bool HitTest(const math::Vec2& point) override;
  float GetAnimTime() override { return biped.time; }
  void SetAnimTime(float time) override { biped.time = time; }
  void Render(const math::Vec2& point, float zoom, bool flipped, bool additive, uint32_t colour) override;
  void SetAnim(bool moving) override;

  bones::BipedInstance biped;
  bool firstAnim = true;
};

class HOMItemAnimSprite : public HOMItem {
 public:
  explicit HOMItemAnimSprite(HOMRoom* room) : HOMItem(room) {}
  ~HOMItemAnimSprite() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  // Loads "anim/<name>.lua" and makes the objects anew.
  void SetImage(const std::string& name) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void DrawDebug(const math::Vec2& offset, float zoom, bool full) override;
  bool HitTest(const math::Vec2& point) override;
  void* GetKindId() override { return &objects; }
  bool CountsForRoomBounds() const override { return false; }
  std::string GetTypeName() const override { return "animsprite"; }

  // Deletes every object (with its behaviour) and the layout.
  virtual void ClearObjects();

  // The next target of an object: a waypoint of the layout farther than
  // the object's smaller side, at random; the object's own position
  // without one.
  math::Vec2 PickTarget(const HOMAnimSpriteObj& object) const;

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemAnimSprite(owner); }

  HOMAnimSpriteData settings;
  HOMLayout* layout = nullptr;
  std::vector<HOMAnimSpriteObj*> objects;

 private:
  bool LoadSettings(const std::string& name);
  void CreateObjects();
};

}  // namespace hom
