/*
 * Runs the commands that glide, place or re-picture an item. For the two gliding actions, Run
 * checks the row, ending the action at once on a fault, and otherwise records start and end and
 * sets moving; Update then interpolates by the timer's progress and OnFinish sets the exact end.
 * Placing is a single step in Run. The animation action remembers the old picture in Run, watches
 * in Update for a picture it did not set, and in OnFinish runs the follow-up list before it deals
 * with the old picture. RegisterMoveActions ties the keywords to these classes.
 */
#include "hom/play/action/hom_action_move.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_animation.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// Text that does not start with a number gives 0, so a mistyped coordinate counts as 0 and not as
// a missing one.
float MoverNumber(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

// -9999 stands for "no coordinate". Neighbouring floats of that size lie about 0.001 apart, so the
// tolerance accepts only the value itself.
bool IsNoCoordinate(float value) { return std::fabs(value - -9999.0f) < 0.00001f; }

}  // namespace

// ---------------------------------------------------------------- MOVE_ITEM

void HOMActionMover::Run() {
  if (!item) {
    LOG(MSG_BADDATA) << RowName() << " Mover action needs a valid item!";
    done = true;
    return;
  }
  if (Var1().empty() || Var2().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Mover action need at least Var1 and Var2 set!";
    done = true;
    return;
  }
  const float x = MoverNumber(Var1());
  const float y = MoverNumber(Var2());
  if (IsNoCoordinate(x) || IsNoCoordinate(y)) {
    LOG(MSG_BADDATA) << RowName() << " Mover action needs valid coordinates in Var1 and Var2!!!";
    done = true;
    return;
  }
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // Positions are fractions of the screen, not pixels: with a width of 1000, x = 250 becomes 0.25.
  // The same division turns a relative move into an offset, so x = -100 becomes -0.1.
  const math::Vec2 target(x / static_cast<float>(screen.width), y / static_cast<float>(screen.height));
  startPos = item->GetWorldPosition(true);
  endPos = relative ? startPos + target : target;
  // An empty Var3 leaves the timer as the base class set it up.
  if (!Var3().empty()) timer.Start(MoverNumber(Var3()));
  // Set only after every check has passed, so Update and OnFinish leave the item alone when the
  // row was refused.
  moving = true;
}

void HOMActionMover::Update(float dt) {
  HOMAction::Update(dt);
  // The position is worked out from the start each time and not added up, so frame steps gather no
  // error: from 0.2 to 0.6, progress 0.25 gives 0.3.
  if (moving && item) item->SetPosition(startPos + (endPos - startPos) * timer.GetProgress(), true);
}

void HOMActionMover::OnFinish() {
  // Lands the item on the end point itself, whatever progress the last Update saw.
  if (moving && item) item->SetPosition(endPos, true);
}

// ---------------------------------------------------------------- MOVE_ITEM_WAYPOINT(SET)

void HOMActionMoverWaypoint::Run() {
  // The first fault found is the one reported. The layout is looked up beforehand, with null for a
  // missing room, so the room check must come before the layout check to name the right cause.
  const char* fault = nullptr;
  HOMLayout* layout = room ? room->GetLayout() : nullptr;
  if (!item) fault = " Mover action needs a valid item!";
  else if (Var1().empty()) fault = " Mover action need at least Var1 set!";
  else if (!room) fault = " Mover action needs a valid room!";
  else if (!layout) fault = " Mover action needs a valid room layout!";
  if (fault) {
    LOG(MSG_BADDATA) << RowName() << fault;
    done = true;
    return;
  }
  std::vector<std::string> tokens;
  util::Tokenize(tokens, Var1(), ",");
  std::vector<WaypointInfo*> candidates;
  for (const std::string& token : tokens) {
    // By type the numbers count from 1: "3" asks for type 2, while "0", negative numbers and plain
    // words are skipped. By tag the number is only a filter and the text itself is looked up: a
    // word parses as 0 and passes, while "-1" and an empty token are skipped.
    const int32_t n = token.empty() ? -1 : std::atoi(token.c_str());
    if (byType) {
      if (n > 0) layout->GetWaypoints(candidates, n - 1, nullptr);
    } else if (n >= 0) {
      if (WaypointInfo* w = layout->FindWaypointByTag(token, true)) candidates.push_back(w);
    }
  }
  if (candidates.empty()) {
    LOG(MSG_BADDATA) << RowName() << " Mover action found no valid waypoints!!!";
    done = true;
    return;
  }
  // The empty case has returned above, as the remainder needs a size above zero. A tag listed
  // twice is a candidate twice: with "4,4,7" and all found, tag 4 is chosen two times in three.
  const WaypointInfo* chosen = candidates[static_cast<size_t>(std::rand()) % candidates.size()];
  startPos = item->GetWorldPosition(true);
  // The target is fixed here from the item's present size; a later change of size or waypoint does
  // not bend the path.
  endPos = AlignToWaypoint(chosen->Alignment, chosen->GetPosition(), item->Size);
  if (!Var2().empty()) timer.Start(MoverNumber(Var2()));
  moving = true;
  // Any text but "0" makes the item also travel from its own layer to the waypoint's.
  if (!Var3().empty() && !util::EqualsNoCase(Var3(), "0")) {
    changeLayer = true;
    startLayer = item->Layer;
    endLayer = chosen->Layer;
  }
}

void HOMActionMoverWaypoint::Update(float dt) {
  HOMAction::Update(dt);
  if (!moving || !item) return;
  const float progress = timer.GetProgress();
  item->SetPosition(startPos + (endPos - startPos) * progress, true);
  if (!changeLayer) return;
  // Layers are whole numbers, so the blend is rounded, halves away from zero: from layer 2 to 5,
  // progress 0.5 gives 3.5 and so layer 4.
  const auto layer =
      static_cast<int32_t>(std::lround(static_cast<float>(startLayer) + progress * static_cast<float>(endLayer - startLayer)));
  // The room is sorted again only in frames where the rounded layer really changes.
  if (layer == item->Layer) return;
  item->SetLayer(layer, false);
  if (room) room->SortItemsByLayer(true);
}

void HOMActionMoverWaypoint::OnFinish() {
  if (!moving || !item) return;
  item->SetPosition(endPos, true);
  // Skipped when the last Update has already reached the end layer.
  if (changeLayer && endLayer != item->Layer) {
    item->SetLayer(endLayer, false);
    if (room) room->SortItemsByLayer(true);
  }
}

// ---------------------------------------------------------------- PLACE_ITEM

void HOMActionPlaceItem::Run() {
  // Set before the checks, so every way out ends the action.
  done = true;
  if (!item) {
    LOG(MSG_BADDATA) << RowName() << " Item " << ItemID() << " doesn't exist!";
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " PLACE_ITEM action need Var1 to place item!";
    return;
  }
  // Without a room there is nothing to look the other item up in.
  HOMItem* other = room ? room->FindItem(Var1(), false) : nullptr;
  if (!other) {
    LOG(MSG_BADDATA) << RowName() << " Item " << Var1() << " doesn't exist!";
    return;
  }
  // An empty Var2 takes the other item's home position; any text takes the place where it is now.
  item->SetPosition(Var2().empty() ? other->HomePosition : other->GetWorldPosition(true), true);
}

// ---------------------------------------------------------------- SET_ANIMATION

void HOMActionSetAnimation::Run() {
  if (!item) {
    LOG(MSG_ERROR) << "Set animation action needs a valid item!";
    done = true;
    return;
  }
  if (!room) {
    LOG(MSG_ERROR) << RowName() << " Set animation action needs a valid room!";
    done = true;
    return;
  }
  // Kept for OnFinish, which chooses its clean-up by the same kind.
  kind_ = item->GetTypeName();
  auto* animated = dynamic_cast<HOMAnimatedItem*>(item);
  if ((kind_ == "biped" || kind_ == "video") && Var1().empty()) {
    // Switching to an empty name would blank the item: it keeps its picture.
    LOG(MSG_ERROR) << "Set animation action need at least Var1 set!";
    done = true;
    return;
  }
  if (kind_ == "biped") {
    if (animated && animated->HasAnimationPlayer()) {
      // Must be read before SetImage replaces the picture. Biped and video remember Param, a
      // character remembers Image.
      previousAnimation = item->Param;
      item->SetImage(Var1());
      animated->NotifyAnimationEnd(this);
      animated->SetAnimationLooping(false);
    }
  } else if (kind_ == "video") {
    previousAnimation = item->Param;
    item->SetImage(Var1());
    // Gives the item one short step with the new name before its player and length are asked for.
    item->Tick(0.01f);
    if (animated && animated->HasAnimationPlayer()) {
      animated->NotifyAnimationEnd(this);
      animated->SetAnimationLooping(false);
      const float length = animated->GetAnimationLength();
      // A negative length is not used, and the timer keeps its earlier setting.
      if (length >= 0.0f) timer.Start(length);
    }
  } else if (kind_ == "character") {
    previousAnimation = item->Image;
    item->SetImage(Var1());
    if (animated && animated->HasAnimationPlayer()) animated->NotifyAnimationEnd(this);
  } else {
    // Smoke and text take the new name and end at once; any other kind ends with nothing changed.
    if (kind_ == "smoke" || kind_ == "text") item->SetImage(Var1());
    done = true;
  }
}

void HOMActionSetAnimation::Update(float dt) {
  HOMAction::Update(dt);
  // Someone else has given the item another picture, so there is nothing left to wait for.
  if (!done && item && started && item->Image != Var1()) done = true;
}

void HOMActionSetAnimation::Restore() {
  // Puts the old picture back only while the item still shows the one set here, so a picture set
  // by others in the meantime stays.
  if (restore && item->Image == Var1()) item->SetImage(previousAnimation);
}

void HOMActionSetAnimation::OnFinish() {
  if (timer.remaining < 0.0f) done = true;
  if (!item || !room) return;
  // Runs before Restore: if the list gives the item a new picture at once, Image no longer equals
  // Var1 and Restore keeps the new one.
  room->RunActions(Var2(), ItemID(), false);
  auto* animated = dynamic_cast<HOMAnimatedItem*>(item);
  if (kind_ == "biped") {
    if (!previousAnimation.empty() && animated && animated->HasAnimationPlayer()) {
      Restore();
      animated->NotifyAnimationEnd(nullptr);
      animated->SetAnimationLooping(true);
    }
  } else if (kind_ == "video") {
    if (!previousAnimation.empty()) {
      Restore();
      if (animated) animated->NotifyAnimationEnd(nullptr);
    }
  } else if (kind_ == "smoke") {
    item->SetImage(Var1());
  } else if (kind_ == "character") {
    if (animated) animated->NotifyAnimationEnd(nullptr);
    Restore();
  }
}

// ---------------------------------------------------------------- keywords

void RegisterMoveActions(HOMActionFactory& factory) {
  // Keywords that share a class differ only in the last constructor argument: relative or
  // absolute, by type or by tag, restoring or not.
  factory.Register(
      "MOVE_ITEM",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionMover(t, r, m, false); }, false);
  factory.Register(
      "MOVE_ITEM_RELATIVE",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionMover(t, r, m, true); }, false);
  factory.Register(
      "MOVE_ITEM_WAYPOINT",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionMoverWaypoint(t, r, m, false); },
      false);
  factory.Register(
      "MOVE_ITEM_WAYPOINTSET",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionMoverWaypoint(t, r, m, true); },
      false);
  factory.Register(
      "PLACE_ITEM", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionPlaceItem(t, r, m); },
      false);
  factory.Register(
      "SET_ANIMATION",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetAnimation(t, r, m, true); },
      false);
  factory.Register(
      "CHANGE_ANIMATION",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetAnimation(t, r, m, false); },
      false);
}

}  // namespace hom
