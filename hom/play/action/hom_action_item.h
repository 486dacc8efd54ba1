#pragma once
// The commonest script commands: how one item of the room looks. Fades
// (SHOW_ITEM, HIDE_ITEM, DELETE_ITEM) and scales (GROW_ITEM, SHRINK_ITEM)
// are timed: the item's action queue multiplies their value into the item
// every frame. Glows (GLOW_ITEM, DEMO_GLOW) hold the item's forced glow for
// their time; the flag kinds (SET_ACTIVE, SET_VISIBLE, KILL_ITEM,
// ENABLE_HINTING, ENABLE_SPARKLING, ENABLE_GLOWING) switch a flag and end in
// the frame they start. What they change is recorded in the item save data.

#include <cstdint>

#include "hom/play/action/hom_action.h"

namespace hom {

class HOMActionHide : public HOMAction {
 public:
  HOMActionHide(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, float from, float to, bool deletes);
  void Run() override;
  void Update(float dt) override;
  void OnFinish() override;
  bool AffectsAlpha() const override { return true; }

  float fromAlpha;
  float toAlpha;
  float initialAlpha;
  bool deleteItem;
};

class HOMActionScale : public HOMAction {
 public:
  HOMActionScale(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, float from, float to);
  void Run() override;
  void Update(float dt) override;
  void OnFinish() override;
  bool AffectsScale() const override { return true; }

  float fromScale;
  float toScale;
};

class HOMActionItemGlow : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
  void OnFinish() override;
  bool IsGlowAction() const override { return true; }
  bool IsBlocking() const override { return false; }
};

class HOMActionDemoGlow : public HOMActionItemGlow {
 public:
  HOMActionDemoGlow(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom);
};

class HOMActionItemAttribute : public HOMAction {
 public:
  enum Attribute : int32_t { kActive = 0, kVisible, kDeleted, kHintable, kSparkling, kGlowing };
  HOMActionItemAttribute(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, int32_t which)
      : HOMAction(target, row, actionRoom), attribute(which) {}
  void Run() override;

  int32_t attribute;

 private:
  void SparkleStep();
};

}  // namespace hom
