#pragma once
// What a puzzle object looks like: a sprite, a biped animation, or an item
// of the current room, made by name through PuzzleVisFactory. A visual holds
// six picture names, one per state index (0 and 1 "idle", 2 "start", 3
// "moving", 4 "correct", 5 "action"); the object tells it which state to
// show, and showing a picture gives the object the picture's size.

#include <cstdint>
#include <string>
#include <string_view>

#include "anim/biped_instance.h"
#include "core/meta_factory.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace puzzle {

class PuzObjBase;
class RoomItem;

class PuzzleVisBase {
 public:
  static constexpr int32_t kStateCount = 6;

  explicit PuzzleVisBase(PuzObjBase* object) : owner(object) {}
  virtual ~PuzzleVisBase() = default;
  PuzzleVisBase(const PuzzleVisBase&) = delete;
  PuzzleVisBase& operator=(const PuzzleVisBase&) = delete;

  virtual void Draw(const math::Vec2& /*viewOffset*/, float /*viewScale*/) {}
  virtual void DrawDebug(const math::Vec2& /*viewOffset*/, float /*viewScale*/) {}
  virtual void Tick(float /*dt*/) {}
  // Shows the new picture at once when it belongs to the state shown, or
  // when the state shown has no picture of its own.
  virtual void SetImageName(int32_t index, const std::string& name);
  virtual bool HitTest(const math::Vec2& /*point*/) { return false; }
  virtual void SetState(int32_t /*index*/) {}
  virtual void SetPosition(const math::Vec2& /*point*/) {}

  // The key of the state in the object record; "idle" for any other index.
  static const char* GetStateName(int32_t index);
  // The state's picture, or picture 0 when it has none.
  const std::string& GetImageName(int32_t index) const;
  const std::string& GetKindName() const { return kindName; }
  int32_t GetState() const { return state; }
  PuzObjBase* GetOwner() const { return owner; }

 protected:
  int32_t state = 0;
  PuzObjBase* owner;

 public:
  // Set by the factory; written as Vis.
  std::string kindName;
  std::string imageNames[kStateCount];
};

// A picture from a sprite set or an image file. It is drawn where the
// object's puzzle position falls on the screen, without the view: a sprite
// visual takes puzzle space for screen space.
class PuzzleVisSprite : public PuzzleVisBase {
 public:
  explicit PuzzleVisSprite(PuzObjBase* object) : PuzzleVisBase(object) {}

  void Draw(const math::Vec2& viewOffset, float viewScale) override;
  void Tick(float dt) override { sprite.Tick(dt); }
  bool HitTest(const math::Vec2& point) override;
  void SetState(int32_t index) override;

  ui::UISprite sprite;
};

// A bone animation drawn through the view and tinted by the object's colour.
class PuzzleVisBiped : public PuzzleVisBase {
 public:
  explicit PuzzleVisBiped(PuzObjBase* object) : PuzzleVisBase(object) {}

  void Draw(const math::Vec2& viewOffset, float viewScale) override;
  void Tick(float dt) override { instance.Update(dt); }
  // Against the position the animation was last drawn at.
  bool HitTest(const math::Vec2& point) override;
  void SetState(int32_t index) override;

  bones::BipedInstance instance;
};

// An item of the current room, found by picture 0's name or made there; the
// room draws it. The state field stays: the item shows the state's picture.
class PuzzleVisItem : public PuzzleVisBase {
 public:
  explicit PuzzleVisItem(PuzObjBase* object) : PuzzleVisBase(object) {}
  // An item made here leaves the room with the visual.
  ~PuzzleVisItem() override;

  void Tick(float dt) override;
  bool HitTest(const math::Vec2& point) override;
  void SetState(int32_t index) override;
  void SetPosition(const math::Vec2& point) override;
  virtual void SetItem(const std::string& name);

  RoomItem* GetItem() const { return item; }
  bool MadeHere() const { return madeHere; }

 private:
  void Centre();

  RoomItem* item = nullptr;
  bool madeHere = false;
  int32_t layer = 0;
};

// The kinds by name: "sprite", "biped", "item".
class PuzzleVisFactory : public num::MetaFactory1<PuzzleVisBase, PuzObjBase*> {
 public:
  static PuzzleVisFactory& Instance();

  // A new visual with its kind name set; null, logged, for a kind not
  // registered.
  PuzzleVisBase* Create(std::string_view kind, PuzObjBase* object) const;

 private:
  PuzzleVisFactory();
};

}  // namespace puzzle
