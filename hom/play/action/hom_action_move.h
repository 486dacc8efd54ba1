#pragma once
// The commands that move an item of the room or change what it plays:
// MOVE_ITEM and MOVE_ITEM_RELATIVE glide it to a point given in virtual
// screen pixels, MOVE_ITEM_WAYPOINT and MOVE_ITEM_WAYPOINTSET onto a waypoint
// of the room's layout (by tag or by type, chosen at random among several),
// PLACE_ITEM puts it where another item of the room is, and SET_ANIMATION
// and CHANGE_ANIMATION switch what it shows until that ends (SET_ANIMATION
// then brings the previous picture back).

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/play/action/hom_action.h"

namespace hom {

class HOMActionFactory;

class HOMActionMover : public HOMAction {
 public:
  HOMActionMover(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, bool isRelative)
      : HOMAction(target, row, actionRoom), relative(isRelative) {}
  void Run() override;
  void Update(float dt) override;
  void OnFinish() override;

  math::Vec2 startPos;
  math::Vec2 endPos;
  bool relative;
  bool moving = false;
};

class HOMActionMoverWaypoint : public HOMAction {
 public:
  HOMActionMoverWaypoint(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, bool isByType)
      : HOMAction(target, row, actionRoom), byType(isByType) {}
  void Run() override;
  void Update(float dt) override;
  void OnFinish() override;

  math::Vec2 startPos;
  math::Vec2 endPos;
  int32_t startLayer = 0;
  int32_t endLayer = 0;
  bool byType;
  bool changeLayer = false;
  bool moving = false;
};

class HOMActionPlaceItem : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
  bool IsBlocking() const override { return false; }
};

class HOMActionSetAnimation : public HOMAction {
 public:
  HOMActionSetAnimation(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, bool restores)
      : HOMAction(target, row, actionRoom), restore(restores) {}
  void Run() override;
  void Update(float dt) override;
  void OnFinish() override;
  bool IsBlocking() const override { return false; }

  std::string previousAnimation;
  bool restore;

 private:
  void Restore();
  std::string kind_;
};

void RegisterMoveActions(HOMActionFactory& factory);

}  // namespace hom
