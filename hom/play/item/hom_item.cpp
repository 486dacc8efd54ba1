/*
 * Runs a single item: its design record, picture, state, hotspot, clicks and saved values. Init
 * applies the record, then the rectangle, then the save data, and that order decides which source
 * wins. Tick advances the state and actions, and for an item in a room merely marks the room's
 * items as changed; a later update with now set compares the flags with LastVisible and LastActive
 * and reacts once per change. A click goes to the state first and may go on to the record's
 * actions. Availability can also be answered for an item whose room is not loaded.
 */
#include "hom/play/item/hom_item.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_set.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/combination_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_combination.h"
#include "hom/play/item/hom_hotspot.h"
#include "hom/play/item/hom_item_glow.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_save_data.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

// Item sound events of the framework audio.
constexpr int32_t kSoundUse = 2;
constexpr int32_t kSoundShown = 5;
constexpr int32_t kSoundHidden = 6;
constexpr int32_t kSoundHover = 8;
constexpr int32_t kSoundActivated = 9;
constexpr int32_t kSoundDeactivated = 10;
constexpr int32_t kSoundShownActive = 18;

// A rectangle authored for one screen shape put on another: the authored
// width keeps its pixel scale, centred across the screen. Rectangles whose
// shapes differ by no more than the tolerance stay as they are.
bool ClipScreenQuad(float fromWidth, float fromHeight, float toWidth, float toHeight, math::Vec2& position,
                    math::Vec2& size, float tolerance) {
  if (fromWidth == 0.0f || fromHeight == 0.0f || toWidth == 0.0f || toHeight == 0.0f) return false;
  // A 4:3 source (1.33) on a 16:9 target (1.78) differs by 0.44, well over a tolerance of 0.05.
  // Written as a negated test, it also turns away a result that is not a number.
  if (!(std::fabs(fromWidth / fromHeight - toWidth / toHeight) > tolerance)) return false;
  // From 1000 by 800 to 2000 by 800, k is 0.5 and the margin 0.25: x of 0 becomes 0.25 and x of 1
  // becomes 0.75. Vertical values stay as they are.
  const float k = fromWidth / toWidth;
  position.x = position.x * k + (toWidth - fromWidth) * 0.5f / toWidth;
  size.x *= k;
  return true;
}

bool HasExtension(const std::string& path) { return path.find('.') != std::string::npos; }

}  // namespace

bool HOMItem::HitInactive = false;

// The registry hears of the item before Init has run, so its name and record are not set yet.
HOMItem::HOMItem(HOMRoom* room) : Room(room) { HOMItemRegistry::Instance().OnItemCreated(this); }

HOMItem::~HOMItem() {
  std::vector<HOMAction*> queued;
  // The list is emptied before the actions are deleted, so code that looks at the queue meanwhile
  // finds no half-deleted action.
  queued.swap(ActionQueue);
  for (HOMAction* action : queued) delete action;
  // The registry is told while the state, hotspot and glows still exist.
  HOMItemRegistry::Instance().OnItemDestroyed(this);
  ItemRooms().ForgetItem(Room, this);
  if (Parent) Parent->RemoveChild(this);
  // Children are detached, not deleted. Without this their IsVisible would follow a pointer to a
  // dead parent.
  for (HOMItem* child : Children) child->Parent = nullptr;
  Children.clear();
  if (SelectedGlow) SelectedGlow->StopNow();
  DeleteGlows();
  delete State;
  State = nullptr;
  delete Hotspot;
  Hotspot = nullptr;
  delete suspendedHotspot_;
  suspendedHotspot_ = nullptr;
}

// CurrentGlow is cleared without a delete of its own, since Init points it at Glow and deleting
// both would free the same object twice.
void HOMItem::DeleteGlows() {
  delete SelectedGlow;
  delete Glow;
  delete OverrideGlow;
  SelectedGlow = Glow = OverrideGlow = CurrentGlow = nullptr;
}

// ---- set-up

void HOMItem::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                   int32_t height, int32_t layer, const std::string& param) {
  // The old value is put back at the end, so an Init nested in another one does not end the outer
  // one's set-up early.
  const bool wasInInit = InInit;
  InInit = true;
  Name = name;
  Image = image;
  // The first non-empty picture is kept through later calls, as Reset returns to it.
  if (InitialImage.empty()) InitialImage = image;
  Param = param;
  BaseLayer = Layer = InitialLayer = layer;

  Info = nullptr;
  if (!IsDataless()) {
    if (ItemData* items = ItemData::Instance()) Info = items->GetRecords().Find(name);
  }
  // Init may run again on the same item, so earlier glows go before new ones are made.
  DeleteGlows();
  HOMItemGlowFactory& glows = HOMItemGlowFactory::Instance();
  if (Info) {
    ApplyRecordFlags();
    TypeCode = 0;
    // A negative value means the record sets no priority, and GetHintPriority then works one out
    // from the inventory.
    HintPriority = -1;
    if (Info->priority >= 1 && Info->priority <= 3) {
      HOMSysOpt* policy = HOMSysOpt::Instance();
      HintPriority = policy ? policy->GetHintPriorityValue(Info->priority) : Info->priority;
    }
    Glow = glows.Create(Info->glowFX, this);
    CurrentGlow = Glow;
    // No second glow is made when both names match, ignoring case, so SelectedGlow may stay null.
    if (!Info->selectedFX.empty() && !util::EqualsNoCase(Info->selectedFX, Info->glowFX))
      SelectedGlow = glows.Create(Info->selectedFX, this);
    if (!Info->state.empty()) SetState(Info->state, 0);
    if (!Info->hotspot.empty()) SetHotspot(Info->hotspot);
    CombinationPairs.clear();
    if (CombinationData* combinations = CombinationData::Instance()) {
      if (const CombosByItem* mine = combinations->FindCombos(Info->name)) {
        ItemData* items = ItemData::Instance();
        for (const CombinationInfo* c : mine->combinations) {
          // The pairs serve the hover cursor, so a combination without a cursor is left out.
          if (c->cursor.empty()) continue;
          // The partner is whichever side is not this item: for "key" and "lock", the key stores
          // the lock and the lock stores the key. The partner's record may be null, which OnHover
          // skips.
          const std::string& other = util::EqualsNoCase(c->itemA, Info->name) ? c->itemB : c->itemA;
          CombinationPairs.emplace_back(c, items ? items->GetRecords().Find(other) : nullptr);
        }
      }
    }
    if (Info->properties.Has("sync")) ItemRooms().AddToSyncGroup(Room, Info->properties.GetString("sync"), this);
  } else {
    const HOMSysOpt* policy = HOMSysOpt::Instance();
    // An item without a record is switched off unless the options allow it. This never switches
    // one on.
    if (!(policy && policy->DatalessItemsActive)) Active = false;
    Glow = glows.Create(std::string(), this);
    CurrentGlow = Glow;
  }

  SetPixelRect(x, y, width, height);
  // The starting values are noted so that they do not count as a change.
  LastVisible = IsVisible();
  LastActive = Active;
  if (HOMItemSaveData* save = HOMItemSaveData::Instance()) {
    save->ApplyToItem(this);
    // Taken again after the save data, or a restored item would play its shown or hidden sounds on
    // the first update.
    LastVisible = IsVisible();
    LastActive = Active;
  }
  InInit = wasInInit;
  // Fired last, when the rectangle and saved values are in place and InInit has its former value.
  HOMItemRegistry::Instance().Fire(HOMItemRegistry::kInitialised, this);
}

// Needs a record: both callers test Info first. Values set during play are overwritten.
void HOMItem::ApplyRecordFlags() {
  Visible = Info->isVisible;
  Active = Info->isActive;
  Sparkle = Info->isSparkling;
  Hint = Info->showHint;
  Glowing = Info->isGlowing;
  CursorName = Info->cursor;
  TempInvisible = false;
}

void HOMItem::InitFromFractions(const std::string& name, const std::string& image, const math::Vec2& position,
                                const math::Vec2& size, int32_t layer, const std::string& param) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
  // Positions round to the nearest pixel while sizes round up. On a width of 1000, a position of
  // 0.1236 gives 124, and a size of 0.1231 also gives 124, so a thin item keeps at least one
  // pixel.
  const auto x = static_cast<int32_t>(std::floor(position.x * w + 0.5f));
  const auto y = static_cast<int32_t>(std::floor(position.y * h + 0.5f));
  const auto width = static_cast<int32_t>(std::ceil(size.x * w));
  const auto height = static_cast<int32_t>(std::ceil(size.y * h));
  Init(name, image, x, y, width, height, layer, param);
}

void HOMItem::SetPixelRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool loading = ItemRooms().IsLoading(Room);
  const math::Vec2 scene = ItemRooms().SceneSize(Room);
  const bool sceneFits = scene.x <= static_cast<float>(m.width) && scene.y <= static_cast<float>(m.height);
  // Fractions are taken of the scene instead of the screen while the room loads, if the options
  // ask for it and the room either does not scroll or fits the screen. An x of 500 is 0.25 in a
  // scene 2000 wide but 0.5 on a screen 1000 wide.
  const bool scales = loading && scene.x > 0.0f && scene.y > 0.0f && policy && policy->ItemFlagA() &&
                      (!ItemRooms().Scrolls(Room) || sceneFits);
  const float sx = scales ? 1.0f / scene.x : m.inverseWidth;
  const float sy = scales ? 1.0f / scene.y : m.inverseHeight;
  // The home values are set together with the current ones because Reset goes back to them.
  Position = HomePosition = {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
  Size = HomeSize = {static_cast<float>(width) * sx, static_cast<float>(height) * sy};
  if (loading && policy && policy->ItemFlagB()) {
    // Copies are passed, and the item takes them over when the screen shapes really differ.
    math::Vec2 pos = Position, size = Size;
    if (ClipScreenQuad(scene.x, scene.y, static_cast<float>(m.width), static_cast<float>(m.height), pos, size,
                       0.05f)) {
      Position = HomePosition = pos;
      Size = HomeSize = size;
    }
  }
}

// ---- per frame

void HOMItem::Tick(float dt) {
  // Pausing holds the state and queued actions; the glow and the change checks below carry on.
  if (!Paused) {
    if (State) State->Tick(dt);
    TickQueuedActions(dt);
  }
  Alpha = std::clamp(Alpha, 0.0f, 1.0f);
  TickGlow(dt);
  UpdateVisibility(false);
  UpdateActive(false);
}

// ---- visibility and activity

bool HOMItem::IsVisible() const {
  if (!Visible || TempInvisible) return false;
  // A hidden ancestor hides the item at any depth without touching its own flag, so it shows again
  // together with the ancestor.
  return !Parent || Parent->IsVisible();
}

void HOMItem::SetVisible(bool visible) {
  Visible = visible;
  UpdateVisibility(false);
  SaveState();
}

void HOMItem::SetActive(bool active) {
  Active = active;
  // Switching on clears the type code; switching off leaves it. The sounds follow later, from
  // UpdateActive.
  if (active) TypeCode = 0;
  SaveState();
}

void HOMItem::SetDeleted(bool deleted) {
  Deleted = deleted;
  OnDeletedChanged();
  SaveState();
}

void HOMItem::UpdateVisibility(bool now) {
  // In a room the work is put off: the room is marked and has to come back with now set. An item
  // without a room is handled at once.
  if (!now && Room) {
    ItemRooms().MarkItemsChanged(Room);
    return;
  }
  // OnShow fires an event whose listeners may change visibility again; the guard stops that from
  // recursing.
  if (InUpdateVisibility) return;
  InUpdateVisibility = true;
  const bool visible = IsVisible();
  if (visible != LastVisible) {
    // Stored before OnShow so the change is already settled when listeners run.
    LastVisible = visible;
    OnShow();
  }
  InUpdateVisibility = false;
}

void HOMItem::UpdateActive(bool now) {
  if (!now && Room) {
    ItemRooms().MarkItemsChanged(Room);
    return;
  }
  if (InUpdateActive) return;
  InUpdateActive = true;
  // This compares the item's own flag; parents play no part, unlike in visibility.
  if (Active != LastActive) {
    LastActive = Active;
    OnActivate();
  }
  InUpdateActive = false;
}

void HOMItem::OnShow() {
  ItemRooms().MarkRefresh(Room);
  // Loading a room silences the sounds, but the inventory layout and the event below still follow.
  if (!ItemRooms().IsLoading(Room)) {
    if (IsVisible()) {
      PlaySoundEvent(kSoundShown, false);
      if (Active) PlaySoundEvent(kSoundShownActive, false);
    } else {
      PlaySoundEvent(kSoundHidden, false);
    }
  }
  // An inventory item shown or hidden changes what the slots show.
  if (IsInventoryItem()) HOMProgressServices::Get().InventoryRelayout();
  HOMItemRegistry::Instance().Fire(HOMItemRegistry::kVisibilityChanged, this);
}

void HOMItem::OnActivate() {
  ItemRooms().MarkRefresh(Room);
  // While loading, the room is still marked for refresh and the rest is skipped.
  if (ItemRooms().IsLoading(Room)) return;
  if (Active) {
    PlaySoundEvent(kSoundActivated, false);
    // A hidden item plays the activation sound without this second one, which OnShow plays if it
    // appears later while active.
    if (IsVisible()) PlaySoundEvent(kSoundShownActive, false);
  } else {
    PlaySoundEvent(kSoundDeactivated, false);
  }
}

void HOMItem::PlaySoundEvent(int32_t event, bool ownOnly) {
  HOMAudioManager::Instance().PlayItemEvent(this, event, ownOnly);
}

// ---- clicks and hover

void HOMItem::Click(const math::Vec2& point) {
  if (CurrentGlow) CurrentGlow->OnClick();
  if (State) {
    State->Click(point, true);
    // A state that is not passive ends the click here. After a passive one the record's own
    // actions run as well.
    if (!State->IsPassive()) {
      PlaySoundEvent(kSoundUse, false);
      return;
    }
  }
  if (Info && !Info->onUse.empty()) {
    PlaySoundEvent(kSoundUse, false);
    RunActions(Info->onUse);
  } else if (Active) {
    // With no actions to run, an inactive item stays silent.
    PlaySoundEvent(kSoundUse, true);
  }
}

void HOMItem::OnHover(bool on) {
  if (State) State->OnHover(on);
  // Leaving the item is passed to the state alone; the cursor is not changed here.
  if (!on || !Info) return;
  std::string cursor = GetCursorName();
  // Something at hand that would combine with the item shows the
  // combination's own cursor instead, the first pair first.
  if (Room && !CombinationPairs.empty() && HOMProgressServices::Get().HasInventory()) {
    for (const CombinationPair& pair : CombinationPairs) {
      // The second half is null when the partner has no record.
      if (!pair.first || !pair.second) continue;
      if (TryUseItemOn(pair.second, this, Room, kCombineTest)) {
        cursor = pair.first->cursor;
        break;
      }
    }
  }
  HOMInteractionManager::Instance().RequestCursorByName(cursor, false, false);
  PlaySoundEvent(kSoundHover, false);
}

// ---- design data

bool HOMItem::IsInventoryItem() const { return Info && Info->IsInventoryItem(); }

std::string HOMItem::GetDescription() const {
  // What the object says follows what the player sees: an opened door no
  // longer calls itself locked.
  if (State && State->info && !State->info->description.empty()) return State->info->description;
  return Info ? Info->description : std::string();
}

bool HOMItem::HasTags() const { return GetTagCount() > 0; }

int32_t HOMItem::GetTagCount() const { return Info ? static_cast<int32_t>(Info->groups.size()) : 0; }

std::string HOMItem::GetTag(int32_t n) const {
  if (n < 0 || n >= GetTagCount()) return std::string();
  return Info->groups[static_cast<size_t>(n)];
}

// With groups "key" and "metal", asking for "metal" succeeds normally and fails with firstOnly,
// which looks at the first group alone.
bool HOMItem::HasTag(const std::string& tag, bool firstOnly) const {
  if (!Info || Info->groups.empty()) return false;
  if (firstOnly) return util::EqualsNoCase(Info->groups.front(), tag);
  return Info->IsInGroup(tag);
}

bool HOMItem::IsInGroup(const std::string& group, bool firstOnly) const { return HasTag(group, firstOnly); }

float HOMItem::GetClickTolerance() const { return Info ? Info->clickTolerance : 0.0f; }

// Without a record the factor is 1, while the click tolerance above falls back to 0.
float HOMItem::GetConstrainTolerance() const { return Info ? Info->constrainTolerance : 1.0f; }

// The record's reset flag overrules the item's own switch, here and for restoring.
bool HOMItem::ShouldSaveState() const { return !(Info && Info->resetItem) && SavesState; }

bool HOMItem::ShouldRestoreState() const { return !(Info && Info->resetItem) && RestoresState; }

// The first match wins: a priority from Init, then 3 for an inventory item, 2 for one that
// something in the inventory can be used on, and 1 otherwise. The options turn these numbers into
// final values; without options they are returned as they are.
int32_t HOMItem::GetHintPriority() const {
  if (HintPriority >= 0) return HintPriority;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const auto value = [policy](int32_t p) { return policy ? policy->GetHintPriorityValue(p) : p; };
  if (IsInventoryItem()) return value(3);
  // An item that something at hand in the inventory can be used on comes
  // before the rest of the room.
  std::vector<InventoryEntryView> entries;
  HOMProgressServices::Get().InventoryEntries(entries);
  for (const InventoryEntryView& entry : entries) {
    // Used-up and hidden entries do not count as being at hand.
    if (!entry.info || entry.count <= 0 || entry.hidden) continue;
    if (ItemRooms().CanCombine(Room, const_cast<HOMItem*>(this), entry.info->name)) return value(2);
  }
  return value(1);
}

bool HOMItem::IsItemAvailable(const std::string& roomName, const std::string& itemName, bool needVisible,
                              bool needActive, bool needUsable) {
  // A loaded room answers from the live item, which may be ahead of the saved data. There a
  // missing item is unavailable.
  if (HOMRoom* room = HOMRoomCache::Instance().FindRoomByName(roomName)) {
    HOMItem* item = room->FindItem(itemName);
    if (!item || item->Deleted) return false;
    if (needVisible && !item->IsVisible()) return false;
    if (needActive && !item->Active) return false;
    if (needUsable) {
      // With no prerequisite data the item counts as usable, here and in the branch for rooms not
      // loaded.
      if (PrerequisiteData* prerequisites = PrerequisiteData::Instance())
        if (!prerequisites->CheckItem(item)) return false;
    }
    return true;
  }
  // Not loaded: what the player left (the save record) over what the
  // design says, with the keyword rules the room would apply on entry.
  ItemData* items = ItemData::Instance();
  const ItemInfo* info = items ? items->GetRecords().Find(itemName) : nullptr;
  HOMItemSaveData* save = HOMItemSaveData::Instance();
  const ItemSave* record = save ? save->FindRecord(roomName, itemName) : nullptr;
  // Deletion is checked before any of the optional tests, so a deleted item is unavailable even if
  // the caller asks for nothing else.
  if (record && record->deleted) return false;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (needVisible) {
    // The save record decides first, then the design record; an item with neither counts as
    // visible.
    bool visible = record ? record->visible : (!info || info->isVisible);
    if (info) {
      const bool levels = policy && policy->GetOption(HOMSysOpt::kOptionItemKeywordSecondModes);
      visible = ResolveKeywordPair(info->keywordVisible, info->keywordHide, visible, info->isVisible, levels ? 2 : 0,
                                   nullptr);
    }
    if (!visible) return false;
  }
  if (needActive) {
    // Without either record the options decide, the same rule Init uses for an item without data.
    bool active = record ? record->active : (info ? info->isActive : policy && policy->DatalessItemsActive);
    // Keywords can turn an inactive item active here but not the reverse, as an active one skips
    // the test.
    if (!active && info && !info->keywordActive.empty() && store)
      active = store->TestKeywords(info->keywordActive, false, nullptr);
    if (!active) return false;
  }
  if (needUsable) {
    if (PrerequisiteData* prerequisites = PrerequisiteData::Instance())
      if (!prerequisites->Check(itemName, nullptr, nullptr, false, false)) return false;
  }
  return true;
}

// ---- cursor

std::string HOMItem::GetCursor(int32_t kind) const {
  // Kind 0 is the live name that SetCursorName can change; kinds 1 to 3 come straight from the
  // record, and an item without one gives an empty name.
  switch (kind) {
    case 0:
      return GetCursorName();
    case 1:
      return Info ? Info->cursorInvOk : std::string();
    case 2:
      return Info ? Info->cursorInvNo : std::string();
    case 3:
      return Info ? Info->cursorInvDrag : std::string();
    default:
      return std::string();
  }
}

void HOMItem::SetCursorName(const std::string& name) {
  CursorName = name;
  SaveState();
}

void HOMItem::ResetCursorName() {
  // Without a record there is no name to go back to, so the current one stays.
  if (!Info) return;
  CursorName = Info->cursor;
  SaveState();
}

// ---- image

void HOMItem::SetImage(const std::string& path) {
  Image = path;
  if (InitialImage.empty()) InitialImage = path;
  // The hotspot hears of the new path after Image holds it.
  if (Hotspot) Hotspot->OnImageChanged(path);
}

// False means the set has no picture under the key. True also covers a picture already in place,
// which is left alone unless force is set.
bool HOMItem::SetImageIfChanged(const num::StringSet& set, const std::string& key, bool force) {
  const std::string image = set.Get(key, true);
  if (image.empty()) return false;
  if (!force && !Image.empty() && util::EqualsNoCase(Image, image)) return true;
  SetImage(image);
  // Needed after the change, so that the room is given the new picture's resources.
  PrecacheResources();
  return true;
}

std::string HOMItem::ResolveImagePath(const std::string& path) const {
  // A name without a dot is not a file path and is returned unchanged.
  if (!HasExtension(path)) return path;
  const size_t slash = path.find('/');
  if (slash == std::string::npos) {
    // A bare file name gets a folder: "door.png" in a room folder "hall" becomes "hall/door.png",
    // or "en/door.png" for a localized item when the language is "en".
    if (Localized) return util::ToLower(ui::UIManager::Instance().GetLanguage() + "/" + path);
    const std::string folder = ItemRooms().RoomFolder(Room);
    return folder.empty() ? path : folder + "/" + path;
  }
  // The first folder is swapped for the language: "hall/door.png" becomes "en/door.png". The cut
  // keeps the slash. Localized paths are lowered in case, others are not.
  if (Localized) return util::ToLower(ui::UIManager::Instance().GetLanguage() + path.substr(slash));
  return path;
}

// A dot in Image marks a file path and sets the flag to false. Otherwise the result is an image
// name, falling back to the record's name and then the item's own when Image is empty.
std::string HOMItem::GetImagePath(bool* isImageName) {
  std::string result;
  bool imageName = true;
  if (!Image.empty() && HasExtension(Image)) {
    result = ResolveImagePath(Image);
    imageName = false;
  } else if (!Image.empty()) {
    result = Image;
  } else {
    result = Info ? Info->name : Name;
  }
  if (isImageName) *isImageName = imageName;
  return result;
}

void HOMItem::PrecacheResources() {
  if (!Room) return;
  std::vector<std::string> resources;
  AddResources(resources);
  for (const std::string& resource : resources) ItemRooms().AddResource(Room, resource);
}

// ---- state, hotspot, selection, saving

void HOMItem::SetState(const std::string& name, int32_t flag) {
  // The state object is made on first use and kept for later names; Reset deletes it to start
  // afresh.
  if (!State) State = new HOMItemState(this);
  State->SetState(name, flag != 0);
}

void HOMItem::SetHotspot(const std::string& name) {
  // The old shape is deleted and cleared before the new one is made. An empty name therefore just
  // removes the hotspot, and a failed creation leaves null.
  delete Hotspot;
  Hotspot = nullptr;
  if (!name.empty()) Hotspot = HOMHotspotFactory::Instance().Create(name, this);
}

bool HOMItem::HasHotspot() const { return Hotspot && Hotspot->IsValid(); }

bool HOMItem::GetHitShapeOffset(math::Vec2& offset) const {
  if (!HasHotspot()) return false;
  // On false the caller's offset is left untouched.
  offset = Hotspot->viewOffset;
  return true;
}

void HOMItem::SetSelected(bool selected) { HOMItemRegistry::Instance().SetSelected(this, selected); }

bool HOMItem::IsSelected() const { return HOMItemRegistry::Instance().IsSelected(this); }

std::string HOMItem::GetSaveKey() const {
  const std::string room = ItemRooms().RoomName(Room);
  // Item "door" in room "hall" gives "hall_door", so equal names in different rooms stay apart.
  // Without a room name the item's name stands alone.
  return room.empty() ? Name : room + "_" + Name;
}

void HOMItem::SaveState() {
  if (HOMItemSaveData* save = HOMItemSaveData::Instance()) save->NoteItem(this);
}

void HOMItem::ApplySaveParam(const std::string& param) {
  // Stored even when empty: Reset passes an empty value to clear it, and the picture then stays as
  // it is.
  KeptImage = param;
  if (!param.empty() && !util::EqualsNoCase(Image, param)) SetImage(param);
}

bool HOMItem::FillSaveRecord(RoomLoadItem& record) {
  record.ClassID = KindName;
  record.Image = Image;
  // The current place and size are recorded, not the home values.
  record.Pos = Position;
  record.Size = Size;
  record.LayerID = Layer;
  return true;
}

// ---- reset

void HOMItem::Reset() {
  SetPositionQuiet(HomePosition, true);
  SetRotationQuiet(0.0f, true);
  Size = HomeSize;
  TempInvisible = false;
  ExternallyDrawn = false;
  Deleted = false;
  // The picture returns to the first one the item had, and an unchanged one is not set again.
  if (Image.empty() || !util::EqualsNoCase(InitialImage, Image)) SetImage(InitialImage);
  if (Info) {
    ApplyRecordFlags();
    // Deleted so that SetState below builds a new object with nothing left over from play.
    delete State;
    State = nullptr;
    if (!Info->state.empty()) SetState(Info->state, 0);
  }
  ApplySaveParam(std::string());
  // Done last, so that anything noted for saving by the steps above is forgotten too.
  if (HOMItemSaveData* save = HOMItemSaveData::Instance()) save->ForgetItem(this);
}

// ---- developer dump

void HOMItem::DumpDebug() {
  const auto yesNo = [](bool b) { return b ? "1" : "0"; };
  LOG(MSG_COMMENT) << "ITEM: " << Name;
  LOG(MSG_COMMENT) << "----------------";
  LOG(MSG_COMMENT) << "    Has Data?    : " << (Info ? "YES" : "NO");
  LOG(MSG_COMMENT) << "    Type         : " << TypeCode;
  LOG(MSG_COMMENT) << "    Layer        : " << Layer;
  LOG(MSG_COMMENT) << "    Active       : " << yesNo(Active);
  // This is the item's own flag; a hidden parent does not show up here.
  LOG(MSG_COMMENT) << "    Visible      : " << yesNo(Visible);
  LOG(MSG_COMMENT) << "    TempInvisible: " << yesNo(TempInvisible);
  LOG(MSG_COMMENT) << "    Hint         : " << yesNo(Hint);
  LOG(MSG_COMMENT) << "    Glint        : " << yesNo(Sparkle);
  LOG(MSG_COMMENT) << "    Glow         : " << yesNo(Glowing);
  LOG(MSG_COMMENT) << "    Custom Type  : " << GetTypeName();
  LOG(MSG_COMMENT) << "    Image        : " << Image;
  const std::string state = State ? State->GetStateName() : std::string();
  LOG(MSG_COMMENT) << "    State        : " << (state.empty() ? "NONE" : state);
}

}  // namespace hom
