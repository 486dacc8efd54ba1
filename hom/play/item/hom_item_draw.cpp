// The base item's side of drawing and hit testing: the drawing sequence
// that lets a glow effect draw under, instead of or over the item, the
// sprite drawing the kinds use, the hit test with its tolerance, rotation and
// hotspot shape, the clickability and hint tests built on it, the rectangle
// constraint of dragging and the developer overlay.

#include <algorithm>
#include <cmath>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "gfx/dd_man.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/item/hom_hotspot.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_glow.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/item/hom_item_state.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_hit_size.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

// An item with less alpha or scale than this is not drawn, and one with less alpha is not hit
// either.
constexpr float kMinDrawn = 0.001f;
constexpr int32_t kMaxMaskSamples = 1024;

// Holds a value for one call and puts the old one back.
template <class T>
class ScopedValue {
 public:
  // old_ is read before the body overwrites the place. The destructor restores it on each way out
  // of the caller, early returns included.
  ScopedValue(T& place, T value) : place_(place), old_(place) { place_ = value; }
  ~ScopedValue() { place_ = old_; }
  // A copy would put the old value back a second time.
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& place_;
  T old_;
};

}  // namespace

// ---- drawing

void HOMItem::Render(const math::Vec2& offset, float zoom) {
  // The hotspot gets the view before the visibility test, so the hotspot of a hidden item also has
  // the current one.
  if (Hotspot) {
    Hotspot->viewOffset = offset;
    Hotspot->viewZoom = zoom;
  }
  if (TempInvisible || !Visible || Alpha < kMinDrawn || Scale < kMinDrawn) return;
  if (State && State->floatWhileDragged && State->IsDragged()) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    if (policy && policy->HidesFloatingDraggedItems() && !ItemRooms().ShowsFloatingDraggedItems(Room)) return;
  }
  const bool highlighted = ForcedGlow || (Glowing && ItemRooms().IsHovered(Room, this));
  const bool effectActive = CurrentGlow && CurrentGlow->IsActive();
  const bool drawBody = !ExternallyDrawn;
  PreDraw(offset, zoom);
  // A drag session draws its piece where the pointer is now, not where it
  // was when the session last looked.
  math::Vec2 dragDelta;
  // The shifted position is only passed on to the drawing calls; Position itself stays as it is.
  const math::Vec2 drawPos = HOMMinigameServices::Get().DragDelta(this, dragDelta) ? Position + dragDelta : Position;
  if (drawBody) {
    bool drawn = false;
    if (effectActive) {
      CurrentGlow->PreDraw(drawPos, offset, zoom);
      // The effect may draw the item in its own way. Only when it answers false does the item's
      // usual Draw follow.
      drawn = CurrentGlow->DrawItem(drawPos, offset, zoom);
    }
    if (!drawn) Draw(drawPos, offset, zoom);
  }
  // An effect that is still active keeps its highlight after the pointer has left, so it can run
  // out instead of vanishing.
  if (highlighted || effectActive) {
    if (highlighted && CurrentGlow) CurrentGlow->OnHighlightedFrame();
    if (drawBody) {
      const bool done = CurrentGlow && CurrentGlow->DrawHighlight(drawPos, offset, zoom);
      if (!done) DrawHighlight(drawPos, offset, zoom);
    }
  }
  // The state's drag effect over the item.
  if (drawBody && State) State->DrawExtras(offset, zoom);
}

// Chooses which effect is current, switches it on or off as hover, force and selection ask, and
// then updates it. Two effects change places at once only if both agree; otherwise the running one
// is switched off, and the next is chosen on a later tick once it is inactive.
void HOMItem::TickGlow(float dt) {
  if (!CurrentGlow || !Glow) return;
  const bool selected = IsSelected();
  // Being selected asks for the effect only when there is no SelectedGlow. With one, hover or
  // force is still needed, and selection merely decides which effect is shown.
  const bool wanted =
      ForcedGlow || (Glowing && ItemRooms().IsHovered(Room, this)) || (selected && !SelectedGlow);
  // An override takes the place of both other effects and is switched directly, without asking
  // about a handover.
  if (OverrideGlow) {
    CurrentGlow = OverrideGlow;
    if (wanted && !OverrideGlow->IsActive()) OverrideGlow->SwitchOn();
    if (!wanted && OverrideGlow->IsActive()) OverrideGlow->SwitchOff();
  } else if (!CurrentGlow->IsActive()) {
    if (wanted) {
      CurrentGlow = (selected && SelectedGlow) ? SelectedGlow : Glow;
      CurrentGlow->SwitchOn();
    }
  } else if (!wanted) {
    CurrentGlow->SwitchOff();
    if (CurrentGlow == SelectedGlow) {
      // No effect is wanted now. If both agree, the selected one stops at once and the plain one
      // becomes current without being switched on.
      if (Glow->CanTakeOverFrom(SelectedGlow) && SelectedGlow->CanHandOverTo(Glow)) {
        SelectedGlow->StopNow();
        CurrentGlow = Glow;
      } else {
        SelectedGlow->SwitchOff();
      }
    }
  } else if (selected && SelectedGlow && CurrentGlow == Glow) {
    // Selected while hovered: the selected effect takes over when both agree.
    if (Glow->CanHandOverTo(SelectedGlow) && SelectedGlow->CanTakeOverFrom(Glow)) {
      Glow->StopNow();
      SelectedGlow->SwitchOn();
      CurrentGlow = SelectedGlow;
    } else {
      // The plain effect stays current while it runs out. Once it is inactive, the branch above
      // picks SelectedGlow.
      Glow->SwitchOff();
    }
  } else if (!(selected && SelectedGlow) && SelectedGlow && CurrentGlow == SelectedGlow) {
    if (Glow->CanTakeOverFrom(SelectedGlow) && SelectedGlow->CanHandOverTo(Glow)) {
      SelectedGlow->StopNow();
      Glow->SwitchOn();
      CurrentGlow = Glow;
    } else {
      SelectedGlow->SwitchOff();
    }
  }
  // An effect can ask for updates after it has become inactive, so both answers count.
  if (CurrentGlow->IsActive() || CurrentGlow->KeepsUpdating()) CurrentGlow->Update(dt);
}

void HOMItem::DrawImage(ui::UISprite& sprite, const math::Vec2& drawPos, const math::Vec2& size, float rotation,
                        float scale, uint32_t colour, bool additive, const math::Vec2& offset, float zoom,
                        bool usePivot) {
  if (!sprite.HasImage() || scale <= 0.0f || zoom <= 0.0f || (size.x == 0.0f && size.y == 0.0f)) return;
  // The sprite belongs to the caller and may be drawn again with other values, so the five fields
  // changed here are put back at the end.
  const math::Vec2 oldSize = sprite.size, oldPos = sprite.pos;
  const uint32_t oldColour = sprite.colour;
  const float oldAngle = sprite.angle;
  const bool oldAdditive = sprite.additive;
  sprite.size = size * scale * zoom;
  sprite.colour = colour;
  sprite.angle = rotation;
  sprite.additive = additive;
  if (sprite.IsRotated()) {
    if (usePivot) {
      // Around a pivot the position is the top-left corner, and the pivot goes through the same
      // offset and zoom so that both are in screen space.
      sprite.pos = (drawPos - offset) * zoom;
      sprite.DrawAt((Pivot - offset) * zoom, true, false, 0.0f);
    } else {
      // Without a pivot the rotated sprite is placed by its centre, so half the unscaled size is
      // added and scaling needs no further shift.
      sprite.pos = ((drawPos - offset) + size * 0.5f) * zoom;
      sprite.DrawRotated();
    }
  } else {
    // Scaling keeps the centre in place. A size of 0.2 at scale 0.5 draws 0.1 wide and moves in by
    // 0.2 * 0.25 = 0.05 on each side.
    sprite.pos = ((drawPos - offset) + size * ((1.0f - scale) * 0.5f)) * zoom;
    sprite.Draw();
  }
  sprite.size = oldSize;
  sprite.colour = oldColour;
  sprite.angle = oldAngle;
  sprite.pos = oldPos;
  sprite.additive = oldAdditive;
}

std::string HOMItem::GetDisplayImage(bool useGlowImage) {
  if (useGlowImage && CurrentGlow &&
      (ForcedGlow || CurrentGlow->IsActive() || CurrentGlow->KeepsUpdating())) {
    std::string name;
    // An effect that names no image falls through to the item's own picture.
    if (CurrentGlow->GetImageName(name) && !name.empty()) return name;
  }
  return GetImagePath(nullptr);
}

bool HOMItem::LoadSprite(ui::UISprite& sprite, HOMItem* item, bool useGlowImage) {
  if (!item) return false;
  const std::string own = item->GetImagePath(nullptr);
  const std::string shown = item->GetDisplayImage(useGlowImage);
  sprite.Load(shown, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!sprite.HasImage()) return false;
  // An image supplied by the glow keeps the size and texture area it was loaded with. The frame
  // and size below belong to the item's own picture and would cut another one wrongly.
  if (shown != own) return true;
  if (item->GetFrameRect(&sprite.uv1, &sprite.uv2)) {
    sprite.size = item->Size;
    return true;
  }
  const math::Vec2 picture = sprite.GetPixelSize();
  if (picture.x > 0.0f && picture.y > 0.0f) {
    sprite.size = item->Size;
    sprite.uv1 = {0.0f, 0.0f};
    // Without a frame the item shows the share of the picture that its size covers, starting at uv
    // 0. The limit of 1 makes a larger item stretch the picture instead of reading past its edge.
    sprite.uv2 = {std::clamp(item->Size.x / picture.x, 0.0f, 1.0f), std::clamp(item->Size.y / picture.y, 0.0f, 1.0f)};
  }
  return true;
}

// ---- hit testing

bool HOMItem::ReportMissingRoom() const {
  LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
  // The answer is false so that a hit test can return it directly as a miss.
  return false;
}

bool HOMItem::HitTest(const math::Vec2& point) {
  // HitMode leaves out the tests of state and asks about shape alone, so hidden or inactive items
  // can be hit as well.
  if (!HitMode) {
    if (Info && Info->disableInteraction) return false;
    if (!IsVisible()) return false;
    if (!Active && !HitInactive) return false;
    if (Alpha < kMinDrawn) return false;
  }
  if (Hotspot) {
    if (!Room) return ReportMissingRoom();
    return Hotspot->HitTest(ItemRooms().ToRoomPoint(Room, point), GetClickTolerance());
  }
  // A kind with its own shape gets true here: the tests above have passed, and the shape is left
  // to its override.
  if (!UsesBaseHitTest()) return true;
  if (!Room) return ReportMissingRoom();
  return HitTestRect(ItemRooms().ToRoomPoint(Room, point));
}

bool HOMItem::HitTestRect(const math::Vec2& p) const {
  const float tolerance = GetClickTolerance();
  math::Vec2 min = Position, size = Size;
  if (tolerance > 0.0f) {
    // The growth is shared between both sides: a width of 0.1 with a tolerance of 0.2 grows by
    // 0.02, which is 0.01 on the left and 0.01 on the right.
    const math::Vec2 grow = Size * tolerance;
    min -= grow * 0.5f;
    size += grow;
  }
  if (ui::minHitSize > 0) {
    // A target smaller than the smallest one a pointer hits grows to it.
    const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
    // The least size is in pixels and is turned into screen fractions. 40 pixels on a width of
    // 1000 are 0.04, so a box 0.03 wide grows by 0.01 about its centre, and a larger one stays as
    // it is.
    const math::Vec2 least(ui::minHitSize * screen.inverseWidth, ui::minHitSize * screen.inverseHeight);
    const math::Vec2 grow(std::max(least.x - size.x, 0.0f), std::max(least.y - size.y, 0.0f));
    min -= grow * 0.5f;
    size += grow;
  }
  if (IsRotated()) {
    const float half = std::max(size.x, size.y) * 0.5f;
    const math::Vec2 centre = min + size * 0.5f;
    // A quick refusal before the exact test. The circle goes round a square of the longer side, so
    // it holds the box at any rotation: for 0.4 by 0.2 its radius is about 0.283 and the box's
    // corners lie at about 0.224.
    if ((p - centre).LengthSquared() > 2.0f * half * half) return false;
    return math::PointInRotatedRect(p, centre, size, Rotation, true);
  }
  return min.x <= p.x && p.x <= min.x + size.x && min.y <= p.y && p.y <= min.y + size.y;
}

bool HOMItem::NearestShapePoint(const math::Vec2& point, math::Vec2* out) {
  if (!out || !Room) return false;
  const math::Vec2 inRoom = ItemRooms().ToRoomPoint(Room, point);
  math::Vec2 nearest;
  if (Hotspot) {
    if (!Hotspot->NearestPoint(inRoom, &nearest)) return false;
  } else {
    // Clamping works only on an upright rectangle, so a rotated item or a kind with its own shape
    // gives no point.
    if (!UsesBaseHitTest() || IsRotated()) return false;
    // A point already inside clamps to itself and comes back unchanged. Click tolerance and least
    // size play no part here.
    nearest = math::Vec2(std::clamp(inRoom.x, Position.x, Position.x + Size.x),
                         std::clamp(inRoom.y, Position.y, Position.y + Size.y));
  }
  // Back in the caller's space by the same step the point took.
  *out = point + (nearest - inRoom);
  return true;
}

bool HOMItem::HitTestPoint(const math::Vec2& point) {
  // The qualified call goes to the base test even when a derived class overrides HitTest.
  return UsesBaseHitTest() ? HOMItem::HitTest(point) : HitTest(point);
}

bool HOMItem::HitTestRaw(const math::Vec2& point) {
  ScopedValue<bool> mode(HitMode, true);
  return HitTest(point);
}

bool HOMItem::HitTestWithMask(const math::Vec2& point, bool useShape) {
  // With useShape the hotspot stays and the state tests are skipped. Without it the hotspot is
  // hidden for this call, so the item is tested without it and the usual state tests apply.
  ScopedValue<bool> mode(HitMode, useShape);
  ScopedValue<HOMHotspot*> shape(Hotspot, useShape ? Hotspot : nullptr);
  return HitTest(point);
}

// Samples the item on a grid and counts the points its own shape accepts, with the hotspot set
// aside. Accepted points are appended to outPoints, relative to the item's corner; a null
// outPoints just counts. A bad step, minimum or size gives 0.
int32_t HOMItem::BuildHitMask(std::vector<math::Vec2>* outPoints, int32_t stepPixels, int32_t minSamples,
                              int32_t maxSamples) {
  if (stepPixels <= 0 || minSamples <= 0 || Size.x <= 0.0f || Size.y <= 0.0f) return 0;
  ScopedValue<bool> mode(HitMode, true);
  ScopedValue<HOMHotspot*> shape(Hotspot, nullptr);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  math::Vec2 step(static_cast<float>(stepPixels) * m.inverseWidth, static_cast<float>(stepPixels) * m.inverseHeight);
  const auto fit = [minSamples, maxSamples](float size, float& s) {
    // For a size of 0.1, a step of 0.02 and at least 8 samples, 0.1 is less than 0.16 and the step
    // shrinks to 0.0125. The maximum widens the step in the same way and is ignored when it is
    // below the minimum.
    if (size < static_cast<float>(minSamples) * s) s = size / static_cast<float>(minSamples);
    if (maxSamples >= minSamples && size > static_cast<float>(maxSamples) * s)
      s = size / static_cast<float>(maxSamples);
  };
  fit(Size.x, step.x);
  fit(Size.y, step.y);
  int32_t count = 0;
  // However large the item, a grid of more samples than this a side says
  // nothing more about its shape.
  int32_t row = 0;
  for (float y = 0.0f; y <= Size.y && row < kMaxMaskSamples; y += step.y, ++row) {
    int32_t column = 0;
    for (float x = 0.0f; x <= Size.x && column < kMaxMaskSamples; x += step.x, ++column) {
      if (!HitTest(Position + math::Vec2(x, y))) continue;
      if (outPoints) outPoints->emplace_back(x, y);
      ++count;
    }
  }
  return count;
}

// ---- clickability and hints

// Visible, active, not held by a blocking action, let through by the
// prerequisites and not blocked by the interaction manager: what clicks and
// hints both ask first.
bool HOMItem::IsOpenToPlayer() {
  if (!IsVisible() || !Active || HasBlockingAction()) return false;
  // Without prerequisite data nothing is held back by it.
  if (PrerequisiteData* prerequisites = PrerequisiteData::Instance()) {
    if (!prerequisites->CheckItem(this)) return false;
  }
  return !HOMInteractionManager::Instance().IsInteractionBlocked(this, false);
}

bool HOMItem::IsClickable(int32_t flag) {
  if (!Info || !IsOpenToPlayer()) return false;
  if (State) {
    // The state is asked first, and its yes is enough whatever the record says.
    if (State->IsClickable(flag == 0)) return true;
    // A state that is not passive takes the click itself (the item's own
    // OnUse does not run): offering no click of its own, it has none. A
    // passive one leaves the answer to the item's record.
    if (!State->IsPassive()) return false;
  }
  return Info->isInventory || !Info->onUse.empty();
}

bool HOMItem::CanHint() {
  if (!Info) return false;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // An item without a hint ID can be hinted only when the system options make all items hintable.
  if (Info->hintID.empty() && !(policy && policy->ItemsHintable())) return false;
  if (!Hint && !(State && State->CanHint())) return false;
  if (State && State->IsDisableHint()) return false;
  if (!IsOpenToPlayer()) return false;
  return ItemRooms().CanHintItem(Room, this);
}

bool HOMItem::WantsHint(int32_t kind) {
  if (State && State->IsDisableHint()) return false;
  // Kind 1 is answered by the record's explicit hint flag alone; all other kinds look at the
  // item's and the state's own hint.
  if (kind == 1) return Info && Info->showExplicitHint;
  return Hint || (State && State->CanHint());
}

bool HOMItem::IsHintable(int32_t kind) { return WantsHint(kind) && CanHint(); }

// ---- the rectangle constraint of dragging

bool HOMItem::ConstrainRect(const math::Vec2& topLeft, const math::Vec2& bottomRight, const math::Vec2& areaMin,
                            const math::Vec2& areaMax, math::Vec2* outPush, float tolerance) {
  math::Vec2 lo = topLeft, hi = bottomRight;
  if (tolerance < 1.0f) {
    // A tolerance below 1 shrinks the tested rectangle about its centre. At 0.5 a span of 0.9 to
    // 1.1 is tested as 0.95 to 1.05, so against an area ending at 1 the push is -0.05 instead of
    // -0.1.
    const math::Vec2 inset = (hi - lo) * ((1.0f - tolerance) * 0.5f);
    lo += inset;
    hi -= inset;
  }
  math::Vec2 push;
  bool out = false;
  const auto axis = [&](float min, float max, float low, float high, float& p) {
    // An area whose minimum lies above its maximum does not limit this axis. Written with the
    // negation, it also lets NaN limits through as no limit.
    if (!(min <= max)) return false;
    if (min > low) {
      p = min - low;
      return true;
    }
    if (max < high) {
      p = max - high;
      return true;
    }
    return false;
  };
  if (axis(areaMin.x, areaMax.x, lo.x, hi.x, push.x)) {
    // With no push wanted, one axis outside settles the answer.
    if (!outPush) return true;
    out = true;
  }
  if (axis(areaMin.y, areaMax.y, lo.y, hi.y, push.y)) {
    if (!outPush) return true;
    out = true;
  }
  if (outPush) *outPush = push;
  return out;
}

bool HOMItem::ConstrainToArea(const HOMItem* item, const math::Vec2& areaMin, const math::Vec2& areaMax,
                              math::Vec2* outPush) {
  if (!item) return false;
  const math::Vec2 bounds = item->GetBounds();
  // The bounds share the item's centre. A 0.2 by 0.1 item turned by 90 degrees has bounds of 0.1
  // by 0.2, so their corner lies 0.05 further right and 0.05 higher than the item's.
  const math::Vec2 topLeft = item->GetWorldPosition(true) + (item->Size - bounds) * 0.5f;
  return ConstrainRect(topLeft, topLeft + bounds, areaMin, areaMax, outPush, item->GetConstrainTolerance());
}

// ---- the developer overlay

void HOMItem::DrawDebug(const math::Vec2& offset, float zoom, bool full) {
  HOMItemRoomCalls& rooms = ItemRooms();
  const uint32_t display = rooms.DebugDisplay();
  const math::Vec2 bounds = GetBounds();
  const math::Vec2 lo = ((Position + (Size - bounds) * 0.5f) - offset) * zoom;
  const math::Vec2 hi = lo + bounds * zoom;
  // The display value is a set of bits: 4 labels the items that can be hinted now, and 1 turns on
  // the boxes and the detailed text.
  if ((display & 4u) && IsHintable(0)) {
    const math::Vec2 centre = (GetCenter(true) - offset) * zoom;
    FontManager::Printf(centre, "Name : %s\nHint : %i", Name.c_str(), GetHintPriority());
  }
  if (!(display & 1u)) return;
  if (full) {
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    math::Vec2 at = input::Mouse::Instance().GetPosition(0);
    // The text starts 16 pixels from the pointer but no further than 0.67 of the screen, which
    // leaves room for its lines.
    at.x = std::min(at.x + 16.0f * m.inverseWidth, 0.67f);
    at.y = std::min(at.y + 16.0f * m.inverseHeight, 0.67f);
    std::string name = Name;
    const std::string description = GetDescription();
    if (!description.empty()) name += "\n" + description;
    const std::string parent = Parent ? Parent->Name : std::string("none");
    const std::string hotspot = Hotspot ? Hotspot->Describe() : std::string();
    FontManager::Printf(at, "Name : %s\nType : %s\nImage : %s\nRotation : %d\nScale : %d\nActive : %i\nLayer : %d\n"
                        "Render : %s\nParent : %s%s%s",
                        name.c_str(), GetTypeName().c_str(), Image.c_str(), static_cast<int>(Rotation),
                        static_cast<int>(Scale * 100.0f), Active ? 1 : 0, Layer, ExternallyDrawn ? "no" : "yes",
                        parent.c_str(), hotspot.c_str(), "");
    dd::DdMan::Instance().AddBox2D(lo, hi, 0xff0000ffu);
    return;
  }
  const HOMItem* picked = rooms.PickedItem(Room);
  // Marks just the items under the pointer whose layer number is lower than the picked item's,
  // which shows what else lies at that spot in front of it.
  if (!picked || picked == this || Layer >= picked->Layer) return;
  if (!HitTestPoint(input::Mouse::Instance().GetPosition(0))) return;
  dd::DdMan& dd = dd::DdMan::Instance();
  dd.AddBox2D(lo, hi, 0x400000ffu);
  dd.AddLine2D(lo, hi, 0x400000ffu);
  dd.AddLine2D({lo.x, hi.y}, {hi.x, lo.y}, 0x400000ffu);
}

}  // namespace hom
