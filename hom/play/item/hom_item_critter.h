#pragma once
// The critter: a small animated creature of a room, a scene layer of kind
// "critter" whose parameter names a record of the critter table
// ("infos/critter.lua", table "Critter"). The record gives its look, a bone
// animation or a plain (possibly animated) picture named by the record's
// name, and how it moves from one point to another over a time, turning to
// face its way when asked.
//
// A move runs from fromPoint to toPoint once StartMove was called, or at
// once for a "MoveIdle" critter; it is never restarted. While both points
// are unset (the origin) the critter stays where the scene put it, moved or
// not.

#include <cstdint>
#include <memory>
#include <string>

#include "anim/biped_instance.h"
#include "core/angle_follower.h"
#include "core/counter.h"
#include "core/vec.h"
#include "hom/data/design_table.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

struct CritterData {
  std::string Name;
  bool IsBiped = false;
  std::string IdleAnim;
  // Read and kept for the data; the item does not use them.
  std::string MoveAnim;
  float MoveTime = 1.0f;
  std::string Movement;
  int32_t StartPoint = -1;
  std::string OnClick;
  bool MoveIdle = false;
  bool AlignPath = false;
};

// The critter table, read on first use and kept until exit.
class HOMCritterData : public DesignTable<CritterData> {
 public:
  static HOMCritterData* Instance();
  // Empties the table and reads the file again.
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  HOMCritterData();
};

class HOMItemCritter : public HOMItem {
 public:
  explicit HOMItemCritter(HOMRoom* room) : HOMItem(room) {}
  ~HOMItemCritter() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  // A critter with a record that is not moving yet starts its move.
  virtual void StartMove();

  // Both points unset: the move would take the critter to the corner.
  bool HasMovePoints() const;

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemCritter(owner); }

  const CritterData* critterData = nullptr;
  std::unique_ptr<bones::BipedInstance> biped;
  ui::UISprite sprite;
  bool moving = false;
  math::Vec2 fromPoint;
  math::Vec2 toPoint;
  math::Counter moveCounter;
  math::AngleFollower heading{180.0f, 0.0f};
};

}  // namespace hom
