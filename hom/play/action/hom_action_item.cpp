/*
 * Carries out the commands that change one item: fades, scalings, glows and flag switches. For
 * fades and scalings Run prepares the item and starts the timer, Update derives the present value
 * from the timer's progress, and OnFinish puts the item into its final state. A duration of zero
 * or less skips the timer, with Run calling OnFinish itself. Flag switches are finished within Run
 * and save only on a real change where they write the save themselves. While a hide runs, the save
 * data already says hidden although the item's Visible is still true.
 */
#include "hom/play/action/hom_action_item.h"

#include <cmath>
#include <cstdlib>

#include "base/log.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// An end value above this means showing or growing, one below it hiding or shrinking; it spares an
// exact comparison of floats with 0.
constexpr float kHideBelow = 0.001f;
// The item's drop sound, with the generic fallback.
constexpr int32_t kSoundDrop = 4;

// An empty string means one second. Text that is not a number gives 0 from atof, so such a row
// takes the immediate path.
float DurationOf(const std::string& var) { return var.empty() ? 1.0f : static_cast<float>(std::atof(var.c_str())); }

// The item's visible flag stored as off, so that a save taken during a fade
// already has the item hidden.
void RecordHidden(HOMItem* item) {
  if (HOMItemSaveData* save = HOMItemSaveData::Instance()) save->SetFlag(item, 1, 0);
}

// An item that is already visible is left alone and causes no save. Otherwise the flag must be set
// before the update and the save, which follow from it.
void ShowQuietly(HOMItem* item) {
  if (item->Visible) return;
  item->Visible = true;
  item->UpdateVisibility(false);
  item->SaveState();
}

// The counterpart of ShowQuietly, called once the fade or shrink is over, because the item must
// stay visible while it runs.
void HideAfterFade(HOMItem* item) {
  if (!item->Visible) return;
  item->Visible = false;
  item->UpdateVisibility(false);
  item->SaveState();
}

}  // namespace

// ---------------------------------------------------------------- fades

HOMActionHide::HOMActionHide(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, float from, float to,
                             bool deletes)
    : HOMAction(target, row, actionRoom),
      fromAlpha(from),
      toAlpha(to),
      initialAlpha(target ? target->Alpha : 1.0f),
      deleteItem(deletes) {}

void HOMActionHide::Run() {
  if (!item) {
    done = true;
    LOG(MSG_BADDATA) << RowName()
                     << (toAlpha < kHideBelow ? " Invalid item passed to HIDE_ITEM: " : " Invalid item passed to SHOW_ITEM: ")
                     << ItemID();
    return;
  }
  float duration = DurationOf(Var1());
  const bool fadingIn = toAlpha > kHideBelow;
  // Covers "0", negative numbers and unreadable text alike.
  if (duration <= 0.0f) {
    if (fadingIn) {
      // An immediate show shows the item, as the timed one does at its
      // start.
      ShowQuietly(item);
      item->TempInvisible = false;
      item->UpdateVisibility(false);
    } else {
      item->PlaySoundEvent(kSoundDrop, false);
    }
    // Does the closing work at once: a show gets its end alpha, a hide is hidden and gets its old
    // alpha back, and a delete is also marked deleted.
    OnFinish();
    // An immediate fade is over in the frame it starts: left queued it would
    // block the item and fade again for the default run time.
    done = true;
    return;
  }
  // With Var2 set, a fade takes over from one already running: it starts at the item's present
  // alpha and takes only the share of time for the way left. HIDE_ITEM with 2 seconds on an item
  // at alpha 0.25 runs 2 * 0.25 / 1 = 0.5 seconds. Deletions never take over, and the cancel is
  // not even tried for them.
  if (!deleteItem && !Var2().empty() && item->CancelAlphaActions()) {
    done = false;
    const float creatorFrom = fromAlpha;
    fromAlpha = item->IsVisible() ? item->Alpha : 0.0f;
    // Measured from the start value the action was built with, as fromAlpha has just been
    // replaced; the test below guards the division.
    const float span = std::fabs(toAlpha - creatorFrom);
    if (span > 0.0f) duration *= std::fabs(toAlpha - fromAlpha) / span;
  }
  if (fadingIn) {
    ShowQuietly(item);
    item->TempInvisible = false;
    item->UpdateVisibility(false);
    // Set at once, so that the item doesn't show at its old alpha before the fade has begun.
    item->Alpha = fromAlpha;
  } else {
    item->PlaySoundEvent(kSoundDrop, false);
    RecordHidden(item);
  }
  alpha = fromAlpha;
  timer.Start(duration);
}

// The value stays in the action's own field; item->Alpha is not written here. A hide from 1 to 0
// at progress 0.25 gives 1 + 0.25 * (0 - 1) = 0.75.
void HOMActionHide::Update(float dt) {
  HOMAction::Update(dt);
  if (started) alpha = fromAlpha + timer.GetProgress() * (toAlpha - fromAlpha);
}

void HOMActionHide::OnFinish() {
  if (!item) return;
  // A hidden item gets back the alpha it had when the action was built, so a later show without a
  // fade doesn't find it transparent.
  if (toAlpha < kHideBelow) {
    HideAfterFade(item);
    item->Alpha = initialAlpha;
  } else {
    item->Alpha = toAlpha;
  }
  // Comes last, after the hiding has saved, so the deleted mark needs a save of its own.
  if (deleteItem) {
    item->Deleted = true;
    item->OnDeletedChanged();
    item->SaveState();
  }
}

// ---------------------------------------------------------------- scales

HOMActionScale::HOMActionScale(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom, float from, float to)
    : HOMAction(target, row, actionRoom), fromScale(from), toScale(to) {}

// Runs like the fade, but has no takeover of a running action and no deletion.
void HOMActionScale::Run() {
  if (!item) {
    done = true;
    LOG(MSG_ERROR) << "No valid item passed to Action_Scale " << Var1();
    return;
  }
  const float duration = DurationOf(Var1());
  const bool growing = toScale > kHideBelow;
  if (duration <= 0.0f) {
    if (growing) ShowQuietly(item);
    else item->PlaySoundEvent(kSoundDrop, false);
    // For a growing item this does nothing, so the end scale is set separately below.
    OnFinish();
    item->Scale = toScale;
    done = true;
    return;
  }
  if (growing) {
    ShowQuietly(item);
  } else {
    item->PlaySoundEvent(kSoundDrop, false);
    RecordHidden(item);
  }
  scale = fromScale;
  timer.Start(duration);
}

// A shrink from 1 to 0 at progress 0.75 gives a scale of 0.25.
void HOMActionScale::Update(float dt) {
  HOMAction::Update(dt);
  if (started) scale = fromScale + timer.GetProgress() * (toScale - fromScale);
}

void HOMActionScale::OnFinish() {
  if (item && toScale <= kHideBelow) HideAfterFade(item);
}

// ---------------------------------------------------------------- glows

void HOMActionItemGlow::Run() {
  if (!item) {
    LOG(MSG_ERROR) << "No valid item to glow!";
    done = true;
    return;
  }
  if (!Var1().empty()) {
    // Whole seconds only: "2.5" counts as 2, while "0.5" becomes 0 and leaves the timer as it was.
    const int seconds = std::atoi(Var1().c_str());
    if (seconds > 0) timer.Start(static_cast<float>(seconds));
  }
  item->SetGlow(true, false, true, std::string());
}

void HOMActionItemGlow::OnFinish() {
  if (item) item->SetGlow(false, false, true, std::string());
}

// Differs from the plain glow only in the timer it starts out with; a positive Var1 still replaces
// that time in Run.
HOMActionDemoGlow::HOMActionDemoGlow(HOMItem* target, ActionInfo* row, HOMRoom* actionRoom)
    : HOMActionItemGlow(target, row, actionRoom) {
  timer = math::Counter(1.0f, 1.0f);
}

// ---------------------------------------------------------------- flags

void HOMActionItemAttribute::Run() {
  done = true;
  if (!item) {
    LOG(MSG_BADDATA) << RowName() << " Set Item Attribute cannot find item " << ItemID() << "!";
    return;
  }
  // Only the first character counts: empty, "0" and "0.5" mean off, while "1" and even "false"
  // mean on.
  const bool value = !(Var1().empty() || Var1()[0] == '0');
  switch (attribute) {
    case kActive:
      // An unchanged flag ends here, without an update or a new sparkle.
      if (value == item->Active) return;
      item->SetActive(value);
      item->UpdateActive(true);
      SparkleStep();
      return;
    case kVisible:
      if (value == item->IsVisible()) return;
      item->TempInvisible = !value;
      item->UpdateVisibility(false);
      item->SetVisible(value);
      item->UpdateVisibility(true);
      SparkleStep();
      return;
    case kDeleted:
      // Var1 plays no part: KILL_ITEM deletes even with "0".
      item->SetDeleted(true);
      return;
    case kHintable:
      if (value == item->Hint) return;
      item->Hint = value;
      item->SaveState();
      return;
    case kSparkling:
      if (value == item->Sparkle) return;
      item->Sparkle = value;
      item->SaveState();
      // Switching on may show nothing yet, since SparkleStep asks the options first, but the flag
      // is saved either way. Switching off removes the running effect from this item.
      if (item->Sparkle) SparkleStep();
      else if (room && item->Info) room->RemoveItemEffects(item->Info->sparkleFX, item);
      return;
    case kGlowing:
      if (value == item->Glowing) return;
      item->Glowing = value;
      item->SaveState();
      return;
    default:
      return;
  }
}

// Sparkles an item that has just been switched, provided its Sparkle flag is set and the option
// asks for it. A missing room or option object just means no sparkle.
void HOMActionItemAttribute::SparkleStep() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (item && item->Sparkle && room && policy && policy->GetOption(HOMSysOpt::kOptionSparkleOnSwitch))
    room->SparkleItem(item);
}

// ---------------------------------------------------------------- keywords

void RegisterItemActions(HOMActionFactory& factory) {
  // Show, hide and delete are one class; the two numbers are the start and end alpha, and the last
  // flag deletes the item after the fade.
  factory.Register(
      "SHOW_ITEM",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionHide(t, r, m, 0.0f, 1.0f, false); },
      false);
  factory.Register(
      "HIDE_ITEM",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionHide(t, r, m, 1.0f, 0.0f, false); },
      false);
  factory.Register(
      "DELETE_ITEM",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionHide(t, r, m, 1.0f, 0.0f, true); },
      false);
  factory.Register(
      "GLOW_ITEM", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionItemGlow(t, r, m); },
      false);
  factory.Register(
      "DEMO_GLOW", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionDemoGlow(t, r, m); },
      false);
  using A = HOMActionItemAttribute;
  // The flag keywords share one class too, and the last argument picks the case in its Run.
  factory.Register(
      "SET_ACTIVE", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new A(t, r, m, A::kActive); },
      false);
  factory.Register(
      "SET_VISIBLE", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new A(t, r, m, A::kVisible); },
      false);
  factory.Register(
      "KILL_ITEM", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new A(t, r, m, A::kDeleted); },
      false);
  factory.Register(
      "ENABLE_HINTING",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new A(t, r, m, A::kHintable); }, false);
  factory.Register(
      "ENABLE_SPARKLING",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new A(t, r, m, A::kSparkling); }, false);
  factory.Register(
      "ENABLE_GLOWING",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new A(t, r, m, A::kGlowing); }, false);
  // The numbers are the start and end scale, so growing and shrinking are the same action run in
  // opposite directions.
  factory.Register(
      "GROW_ITEM",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionScale(t, r, m, 0.0f, 1.0f); },
      false);
  factory.Register(
      "SHRINK_ITEM",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionScale(t, r, m, 1.0f, 0.0f); },
      false);
}

}  // namespace hom
