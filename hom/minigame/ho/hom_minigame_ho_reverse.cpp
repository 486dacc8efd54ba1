/*
 * Turns the hidden-object list around: its objects start out of sight, and the player puts each
 * one back in its place. A click on a list line goes to OnExternalEntry, which makes the record
 * current and loads its picture for the cursor. OnEmptyClick then tries the places of that record,
 * or of the one held by the drag item, and passes a hit on to OnItemClick; OnItemFound leaves the
 * object visible. Drawing feeds the clicks: RenderTop notes where the picture was last shown, and
 * HitsTarget compares that spot with the place.
 */
#include "hom/minigame/ho/hom_minigame_ho_reverse.h"

#include <cmath>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/sound_data.h"
#include "hom/minigame/ho/hom_ho_hint_info.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"

namespace hom {

namespace {

math::Vec2 GrabOffset() {
  const HOMDragItem* held = HOMDragItem::Instance();
  return held ? held->GetGrabOffset() : math::Vec2(0.0f, 0.0f);
}

// Stands in for current wherever nothing was picked from the list, and keeps RenderTop from
// drawing a picture while something is held.
const ItemInfo* HeldRecord() {
  const HOMDragItem* held = HOMDragItem::Instance();
  return held ? held->GetHeld() : nullptr;
}

// A plain function that leads a collected hint back to the list's own HintItem.
void HintSingle(HOMMinigameHO* list, HOMItem* item, std::unique_ptr<HOMGameItem>* out) { list->HintItem(item, out); }

}  // namespace

HOMMinigameBase* HOMMinigameHOReverse::Create(HOMRoom* room) { return new HOMMinigameHOReverse(room); }
HOMMinigameBase* HOMMinigameHOReverseUISet::Create(HOMRoom* room) { return new HOMMinigameHOReverseUISet(room); }

void HOMMinigameHOReverse::ReadOptions() {
  HOMMinigameHO::ReadOptions();
  returnOnFail = GetParamFloat("ReturnOnFail", -1.0f) > 0.0f;
  iconClickOffset = GetParamFloat("IconClickOffset", -1.0f) > 0.0f;
  useIcons = GetParamFloat("UseIcons", -1.0f) > 0.0f;
}

// ---- visibility, reversed

// An object to place starts hidden; a restored room keeps the flag.
void HOMMinigameHOReverse::ShowListItem(HOMItem* item) {
  // The base runs first, so the deleted flag set after it is what the object ends up with.
  HOMMinigameHO::ShowListItem(item);
  if (item) item->SetDeleted(true);
}

// Objects left out of the list are shown as if already in place, so the base's hiding is not
// called. They get the same frozen keywords as a placed object.
void HOMMinigameHOReverse::HideListItem(HOMItem* item) {
  if (!item) return;
  if (item->Deleted) item->SetDeleted(false);
  if (!item->Visible) item->SetVisible(true);
  item->KeywordsFrozen = true;
}

void HOMMinigameHOReverse::Start() {
  // Solve may have latched this flag in an earlier run; kept, it would make IsSolved true from the
  // start.
  solved = false;
  HOMMinigameHO::Start();
  if (ui && RequiresListSelection() && !ui->IsReverseList())
    LOG(MSG_WARNING) << "Minigame '" << GetName()
                     << "' requires current item selection, but UI does not provide list item clicks!!";
}

void HOMMinigameHOReverse::Stop() {
  // Drops the pick and its picture but leaves the drag item alone; only ClearSelection releases
  // that.
  SetCurrent(nullptr, nullptr);
  HOMMinigameHO::Stop();
}

void HOMMinigameHOReverse::Solve() {
  SetCurrent(nullptr, nullptr);
  // With list selection the flag alone ends the game: the entries are not marked as found, and
  // IsSolved answers from the flag.
  if (RequiresListSelection()) {
    solved = true;
    return;
  }
  HOMMinigameHO::Solve();
}

bool HOMMinigameHOReverse::IsSolved() { return solved || HOMMinigameHO::IsSolved(); }

// ---- placing

void HOMMinigameHOReverse::OnItemFound(HOMItem* item, HO_GROUP* group) {
  if (!item) return;
  if (ui) ui->OnItemFound(item, group && group->group ? group->group->name : std::string());
  item->KeywordsFrozen = true;
  item->SetDeleted(false);
  item->SetVisible(true);
  item->SetActive(false);
  // The pick is dropped only if it is the record just placed; a find of another record leaves it
  // in place.
  if (current && current == item->Info) ClearSelection();
}

void HOMMinigameHOReverse::ClearSelection() {
  // Compared before current is cleared, so that only the picked record is released and a different
  // held item stays in hand.
  if (HOMDragItem* held = HOMDragItem::Instance(); held && current && held->GetHeld() == current)
    held->Release(true, true);
  SetCurrent(nullptr, nullptr);
}

// Sets the pick and its cursor picture together. The object's own sprite is used unless there is
// no object or UseIcons asks for the large icon. objectImage tells the two apart: it decides the
// size in DrawCursorIcon and whether HitsTarget accepts a near miss. Clearing iconShown keeps the
// previous pick's drawn position from being compared with the new one's place.
void HOMMinigameHOReverse::SetCurrent(const ItemInfo* record, HOMItem* object) {
  objectImage = false;
  current = record;
  iconShown = false;
  if (!record) {
    cursorIcon.Release();
    return;
  }
  if (!object || useIcons) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    const std::string icon = policy ? policy->GetItemIconLarge(record) : std::string();
    cursorIcon.Release();
    if (!icon.empty()) cursorIcon.Load(icon, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    return;
  }
  cursorIcon.Release();
  objectImage = HOMItem::LoadSprite(cursorIcon, object, false);
}

int32_t HOMMinigameHOReverse::OnExternalEntry(const std::string& name, HOMItem* item) {
  (void)item;
  HO_ITEM* entry = nullptr;
  for (const auto& candidate : items)
    if (candidate->record && candidate->record->name == name) {
      entry = candidate.get();
      break;
    }
  if (!entry) {
    // A name that matches no entry also drops the current pick.
    SetCurrent(nullptr, nullptr);
    return 0;
  }
  // Where toggling is allowed, a second click on the same line puts the record back, without the
  // pickup sound.
  if (entry->record == current && TogglesSelection()) {
    SetCurrent(nullptr, nullptr);
    return 1;
  }
  SetCurrent(entry->record, entry->item);
  HOMAudioManager::Instance().PlayItemDataEvent(entry->record, kOnPickupFromUI);
  return 1;
}

bool HOMMinigameHOReverse::HitsTarget(HOMItem* object, const math::Vec2& point) {
  if (!object) return false;
  if (object->HitTest(point)) return true;
  // Near misses count only while the object's own sprite is the cursor picture; with an icon the
  // point must hit the shape itself.
  if (!objectImage) return false;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const float pixels = policy ? policy->GetIconTolerance() : 10.0f;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // Pixels become screen fractions on each axis: 10 pixels at an inverseWidth of 0.001 allow a
  // miss of less than 0.01 in x.
  const math::Vec2 tolerance(pixels * screen.inverseWidth, pixels * screen.inverseHeight);
  const math::Vec2 compared = (iconShown ? iconPosition : point) + GrabOffset();
  const math::Vec2 off = compared - object->Position;
  if (std::fabs(off.x) < tolerance.x && std::fabs(off.y) < tolerance.y) return true;
  // A click just beside the place's shape snaps onto its nearest point, so
  // a large object is not met only near its corner.
  const math::Vec2 probe = point + GrabOffset();
  math::Vec2 nearest;
  if (!object->NearestShapePoint(probe, &nearest)) return false;
  const math::Vec2 miss = probe - nearest;
  return std::fabs(miss.x) < tolerance.x && std::fabs(miss.y) < tolerance.y;
}

void HOMMinigameHOReverse::OnEmptyClick() {
  // The list's pick wins over the held item. With neither, and no need to select first, the record
  // stays null and every unfound object is tried.
  const ItemInfo* record = current ? current : HeldRecord();
  if (!record && RequiresListSelection()) return;
  math::Vec2 point = input::Mouse::Instance().GetPosition(0);
  if (iconClickOffset) point = point + GrabOffset() - HOMDragItem::GetItemOffset(record);
  bool placed = false;
  PrerequisiteData* prerequisites = PrerequisiteData::Instance();
  // A copy: a find may change the list's state but never its entries.
  std::vector<HO_ITEM*> waiting;
  for (const auto& entry : items)
    if (!entry->found && entry->item && (!record || entry->record == record)) waiting.push_back(entry.get());
  for (HO_ITEM* entry : waiting) {
    HOMItem* object = entry->item;
    // The object is brought back just for the test. Every path that does not place it has to
    // delete it again, or it would appear in the room unplaced.
    object->SetDeleted(false);
    if (!HitsTarget(object, point)) {
      object->SetDeleted(true);
      continue;
    }
    // A hit whose prerequisites fail ends the search; no further place of the record is tried.
    if (prerequisites && !prerequisites->CheckItem(object)) {
      object->SetDeleted(true);
      break;
    }
    HOMGameItem click(nullptr, object);
    const int32_t answer = OnItemClick(&click);
    if (answer == kRefused) {
      object->SetDeleted(true);
      break;
    }
    // Only a positive answer leaves the object showing. An answer that is neither positive nor a
    // refusal hides it again and moves on to the next place.
    if (answer > 0) {
      placed = true;
      break;
    }
    object->SetDeleted(true);
  }
  // The flight back starts before ClearSelection, while the pick is still set. Failed
  // prerequisites and a refused click count as a failure just like a plain miss.
  if (!placed && returnOnFail && record) {
    if (room) room->StartItemTransition("found_item_ui", record, nullptr, 0);
    ClearSelection();
  }
  HOMMinigameHO::OnEmptyClick();
}

// ---- invisible places

// The list's own opening of hidden objects would open every unplaced
// place to the click, picked or not: here only the picked record's places
// are opened, up to the first of them already filled.
void HOMMinigameHOReverse::HideItems() {
  if (!findHidden || !room) return;
  const ItemInfo* record = current ? current : HeldRecord();
  if (!record) return;
  for (const auto& entry : items) {
    if (entry->record != record) continue;
    // Entry order matters: if a record's three places are empty, filled and empty, only the first
    // is opened.
    if (entry->found) break;
    HOMItem* object = entry->item;
    if (!object) continue;
    object->SetDeleted(false);
    object->UpdateVisibility(false);
    object->PreDraw(room->GetLastDrawOffset(), room->GetLastDrawScale());
  }
}

void HOMMinigameHOReverse::ShowItems() {
  if (!findHidden || !room) return;
  const ItemInfo* record = current ? current : HeldRecord();
  for (const auto& entry : items) {
    HOMItem* object = entry->item;
    // Placed objects are skipped so that they stay visible. With no record picked or held any
    // more, every unfound object is hidden again, including one opened before the pick was
    // dropped.
    if (entry->found || !object || (record && entry->record != record)) continue;
    object->SetDeleted(true);
    object->UpdateVisibility(false);
  }
}

// ---- drawing

void HOMMinigameHOReverse::DrawCursorIcon(const math::Vec2& origin, float value) {
  (void)origin;
  (void)value;
  if (!cursorIcon.HasImage()) return;
  math::Vec2 size = cursorIcon.size;
  // The object's sprite keeps the size it was loaded with, while an icon takes its image's size.
  if (!objectImage) cursorIcon.GetImageSize(size, 1.0f);
  iconSize = size;
  // Centred on the cursor: at x 0.5 a width of 0.2 puts the left edge at 0.4, plus the grab
  // offset.
  iconPosition = input::Mouse::Instance().GetPosition(0) - size * 0.5f + GrabOffset();
  cursorIcon.SetRect(iconPosition, size, 0.0f, 0xFFFFFFFFu);
  cursorIcon.Draw();
  iconShown = true;
}

void HOMMinigameHOReverse::RenderTop(const math::Vec2& origin, float value) {
  HOMMinigameHO::RenderTop(origin, value);
  // Reset every frame, so a frame without the picture leaves HitsTarget no outdated position to
  // use.
  iconShown = false;
  if (current && !HeldRecord() && HOMPopupManager::Instance().NoPopupsShown()) DrawCursorIcon(origin, value);
}

void HOMMinigameHOReverse::RenderAnimOverlay(const math::Vec2& origin, float value) {
  // Each place still empty shows its object faintly in green.
  for (const auto& entry : items) {
    HOMItem* object = entry->item;
    if (entry->found || !object) continue;
    // The three values are saved and put back around the draw, so the object's real state is
    // unchanged afterwards. An opacity of 0.5 is drawn as 0.5 * 0.33 = 0.165.
    const math::Vec4 colour = object->Color;
    const float alpha = object->Alpha;
    const bool deleted = object->Deleted;
    object->Color = math::Vec4(0.0f, 1.0f, 0.0f, 0.33f);
    // The item's own opacity is what its drawing blends by.
    object->Alpha = alpha * 0.33f;
    object->Deleted = false;
    object->Draw(object->Position, origin, value);
    object->Color = colour;
    object->Alpha = alpha;
    object->Deleted = deleted;
  }
  HOMMinigameHO::RenderAnimOverlay(origin, value);
}

// ---- hints

void HOMMinigameHOReverse::ShowPlaceEffect(HOMItem* object) {
  if (object && room) room->SpawnItemEffect(GetPlaceEffectName(), object->Position, object->Size, 0, object);
}

void HOMMinigameHOReverse::HintItem(HOMItem* item, std::unique_ptr<HOMGameItem>* out) {
  if (!item) return;
  if (out) *out = std::make_unique<HOMGameItem>(nullptr, item);
  else if (room) ShowPlaceEffect(item);
  // The list scrolls to the item's line in both cases, whether the hint is handed out or shown in
  // the room.
  if (ui && item->Info) ui->ScrollToItem(item->Info->name);
}

void HOMMinigameHOReverse::CollectHintCandidates(HintList& list) {
  std::vector<HOMItem*> objects;
  for (const auto& entry : items) {
    if (entry->found || !entry->item || !entry->record) continue;
    if (current && entry->record != current) continue;
    if (!IsItemClickable(entry->item) || !UIHasEntry(entry->record->name)) continue;
    objects.push_back(entry->item);
    // With a pick, its first usable place is enough: a record with three open places gives one
    // candidate. Without a pick every usable entry is collected.
    if (current) break;
  }
  FilterHintCandidates(objects);
  for (HOMItem* item : objects) list.push_back(std::make_unique<HOHintInfoSingle>(item, this, &HintSingle));
}

}  // namespace hom
