/*
 * Moves pieces by flying small icons in their stead while the pieces themselves are hidden. Once
 * started is set, MoveItem turns a move into one to three records, each a straight leg with its
 * own timer; before that it places the pieces directly. Tick fades, flies and finishes the records
 * and works out busy afresh, and Render draws the active ones. With a slot item two icons meet
 * halfway, and a further leg may wait, linked by next, until the first has ended.
 */
#include "hom/minigame/anim/hom_item_anim_icon_move.h"

#include <cmath>
#include <cstdlib>

#include "base/log.h"
#include "gfx/dd_man.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"

namespace hom {

namespace {

void SetIconHidden(HOMItem* item) {
  item->TempInvisible = true;
  item->UpdateVisibility(true);
}

uint32_t White(float alpha) { return math::PackColor(1.0f, 1.0f, 1.0f, alpha); }

}  // namespace

HOMMinigameItemAnim* HOMMinigameItemAnimIconMove::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimIconMove(minigame);
}

// Runs from the start angle to a whole number of turns, so the icon arrives upright. With start
// 30, spin 2 and t = 0.5 this is 690 * 0.5 + 30 = 375, which wraps to 15; spin -2 mirrors it to
// 345.
float HOMMinigameItemAnimIconMove::SpinAngle(float startAngle, int32_t spin, float t) {
  const float turns = static_cast<float>(std::abs(spin)) * 360.0f;
  float angle = std::fmod((turns - startAngle) * t + startAngle, 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  return spin < 0 ? 360.0f - angle : angle;
}

// The suffix is added to the minigame's name, so pipes and _onmatch give pipes_onmatch. The result
// is null without a minigame, its record or its room.
HOMEffect* HOMMinigameItemAnimIconMove::PlayEffect(const char* suffix, const math::Vec2& position,
                                                   const math::Vec2& size) {
  if (!minigame || !minigame->GetRecord() || !minigame->GetRoom()) return nullptr;
  return HOMEffectFactory::Instance().CreateByName(minigame->GetName() + suffix, position, size, true, 0, nullptr,
                                                   nullptr);
}

// from and to are corners while icons are placed by their centre, hence the added half size. The
// returned pointer stays valid as the list grows, since each record has its own allocation, but
// not once Tick erases the record.
HOMMinigameItemAnimIconMove::IconRecord* HOMMinigameItemAnimIconMove::AddRecord(HOMItem* item,
                                                                                const math::Vec2& from,
                                                                                const math::Vec2& to,
                                                                                bool withPicture) {
  auto record = std::make_unique<IconRecord>();
  record->item = item;
  const math::Vec2 half = item->Size * 0.5f;
  record->start = from + half;
  record->end = to + half;
  const math::Vec2 d = record->end - record->start;
  // Time is distance over kSpeed, so long and short moves fly equally fast: a path of 0.3 by 0.4
  // takes 0.5 / kSpeed.
  record->flightTimer.Start(std::sqrt(d.x * d.x + d.y * d.y) / kSpeed);
  record->startAngle = item->Rotation;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  record->icon.LoadImage(policy ? policy->GetSmallIconName(item->Name) : "icon_" + item->Name + "_sm");
  record->icon.SetRect(record->start, item->Size, item->Rotation, White(1.0f));
  if (withPicture) {
    record->fadesIn = 1;
    record->picture.LoadImage(item->GetDisplayImage(false));
    record->picture.SetRect(record->start, item->Size, item->Rotation, White(1.0f));
  }
  records.push_back(std::move(record));
  return records.back().get();
}

bool HOMMinigameItemAnimIconMove::MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem,
                                           const WaypointInfo* waypoint) {
  const math::Vec2 target{x, y};
  if (!started) {
    // Laying the game out: the pieces go straight where they belong.
    if (item) item->SetPosition(target, true);
    if (slotItem) slotItem->SetPosition(waypoint ? waypoint->GetPlacement(slotItem->Size) : target, true);
    return true;
  }
  if (!item) return false;
  const math::Vec2 from = item->GetWorldPosition(true);
  if (slotItem) {
    // Both icons head for the midpoint: between (0.2, 0.4) and (0.6, 0.4) they meet at (0.4, 0.4).
    const math::Vec2 meeting = (from + target) * 0.5f;
    IconRecord* first = AddRecord(item, from, meeting, true);
    AddRecord(slotItem, target, meeting, true);
    PlayEffect("_onbegin", from, item->Size);
    PlayEffect("_onbegin", slotItem->GetWorldPosition(true), slotItem->Size);
    // Only one of the two records carries the match effect, or it would play twice.
    first->matchEffect = 1;
    SetIconHidden(slotItem);
    if (waypoint) {
      IconRecord* onward = AddRecord(item, meeting, waypoint->GetPlacement(item->Size), false);
      onward->active = 0;
      // The last leg stays in the list when done: the piece is hidden, so the resting icon is what
      // shows at the new place.
      onward->removeWhenDone = 0;
      // The push may have moved the list's pointers, never the records.
      first->next = onward;
    }
  } else {
    IconRecord* record = AddRecord(item, from, waypoint ? waypoint->GetPlacement(item->Size) : target, false);
    record->removeWhenDone = 0;
  }
  SetIconHidden(item);
  // Set here already, because Tick works it out only on its next call.
  busy = 1;
  return true;
}

void HOMMinigameItemAnimIconMove::Tick(float dt) {
  busy = 0;
  HOMEffectFactory& effects = HOMEffectFactory::Instance();
  for (size_t n = records.size(); n-- > 0;) {
    IconRecord* record = records[n].get();
    if (!record) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      continue;
    }
    if (!record->active) continue;
    if (record->flightTimer.IsExpired()) {
      // The effect may have ended by itself, so the factory is asked before the pointer is used.
      if (record->trail && effects.Contains(record->trail)) record->trail->Stop(false);
      record->trail = nullptr;
      // A record that stays after its flight comes through here on each later Tick, so it must not
      // carry matchEffect or next.
      if (record->matchEffect) PlayEffect("_onmatch", record->end, {0.0f, 0.0f});
      if (record->next) {
        // The next leg was added later, so this backward pass has already gone by it and it first
        // moves on the following Tick. Setting busy covers that gap.
        busy = 1;
        record->next->active = 1;
      } else {
        // Flight steps show the progress from before their own tick, so the last one can fall
        // short of the end.
        record->icon.pos = record->end;
      }
      if (record->removeWhenDone) records.erase(records.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    busy = 1;
    if (record->fadesIn && !record->fadeTimer.IsExpired()) {
      // The flight timer does not run during the fade, so the icon stands still. At p = 0.25 the
      // icon is a quarter opaque and the picture three quarters.
      const float p = record->fadeTimer.GetProgress();
      record->icon.colour = White(p);
      record->picture.colour = White(1.0f - p);
      record->fadeTimer.Tick(dt);
      if (record->fadeTimer.IsExpired()) {
        // The last step of the fade showed the progress before it; left so,
        // the icon would fly a little see-through and a ghost of the picture
        // would stay behind at the start.
        record->icon.colour = White(1.0f);
        record->picture.colour = White(0.0f);
        record->trail = PlayEffect("_onfollow", record->icon.pos - record->icon.size * 0.5f, record->icon.size);
      }
      continue;
    }
    const float t = record->flightTimer.GetProgress();
    if (record->spin != 0) record->icon.angle = SpinAngle(record->startAngle, record->spin, t);
    record->icon.pos = record->start + (record->end - record->start) * t;
    if (record->trail) {
      if (effects.Contains(record->trail))
        record->trail->position = record->icon.pos - record->icon.size * 0.5f;
      else
        record->trail = nullptr;
    }
    record->flightTimer.Tick(dt);
  }
}

// Walking from the back puts later records beneath earlier ones, and each icon is drawn over its
// own fading picture.
void HOMMinigameItemAnimIconMove::Render(const math::Vec2&, float) {
  for (size_t n = records.size(); n-- > 0;) {
    IconRecord* record = records[n].get();
    if (!record) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      continue;
    }
    if (!record->active) continue;
    if (record->picture.HasImage()) record->picture.DrawRotated();
    if (record->icon.HasImage()) record->icon.DrawRotated();
  }
}

void HOMMinigameItemAnimIconMove::RenderOverlay(const math::Vec2&, float) {
  for (size_t n = records.size(); n-- > 0;) {
    IconRecord* record = records[n].get();
    if (!record) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      continue;
    }
    // Resting records are still active, so their paths are drawn too.
    if (record->active) dd::DdMan::Instance().AddLine2D(record->start, record->end, math::PackColor(1.0f, 0.0f, 0.2f, 1.0f));
  }
}

}  // namespace hom
