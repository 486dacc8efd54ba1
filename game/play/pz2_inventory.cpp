/*
 * Seats tools and the journal item in the bar, shakes the slot the current room asks for and
 * gathers the entries a hint may point at. Init lets the framework create the slots while the
 * panel is remembered, seats the tools already held, then records where each slot rests. A
 * relayout rebuilds the shake candidates; Tick picks one for the current room, runs a quiet
 * counter and a shaking counter, and moves slot widgets about their recorded rest positions.
 * Journal news is worked out separately, by comparing unlocked characters and active goals with
 * the names already stored in the profile's string sets.
 */
#include "game/play/pz2_inventory.h"

#include <algorithm>

#include "core/random.h"
#include "core/script_constants.h"
#include "core/utf.h"
#include "game/app/pz2_data.h"
#include "game/ui/pz2_game_ui.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_game_rms.h"
#include "dialog/checkpoint.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_goal_manager.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_widget.h"

namespace pz2 {

namespace {

// The parts of a room list: "a, b; c|d".
std::vector<std::string> SplitHintRooms(const std::string& list) {
  // The comma added to the list closes its last part, so no extra step is needed after the loop.
  // "hall , attic;" gives "hall" and "attic": outer blanks are trimmed, inner ones kept, and parts
  // that are empty or all blanks are dropped.
  std::vector<std::string> parts;
  std::string part;
  for (char c : list + ",") {
    if (c == ',' || c == ';' || c == '|') {
      const size_t from = part.find_first_not_of(" \t"), to = part.find_last_not_of(" \t");
      if (from != std::string::npos) parts.push_back(part.substr(from, to - from + 1));
      part.clear();
    } else {
      part += c;
    }
  }
  return parts;
}

// Null stands for a null entry and for an entry without an item as well as for an item with no
// row, so callers test just the result.
const PZ2InteractiveItemInfo* InteractiveRowOf(const hom::InventoryEntry* entry) {
  return entry && entry->item ? PZ2InteractiveItemData::Instance()->Find(entry->item->name) : nullptr;
}

// Kept at namespace scope because GetRestPosition returns a reference, which must outlive the call
// even when the slot has no rest position.
const math::Vec2 kInventoryNoRest{0.0f, 0.0f};

}  // namespace

// Both counters start full, with the same value as start and remaining time. Without the script
// constants a slot rests for 15 seconds and then shakes for 1.
PZ2Inventory::PZ2Inventory(bool writeAsLua)
    : HOMInventory(writeAsLua, nullptr),
      shakeDelay_(script::GetConstantFloat("INVENTORY_ITEM_SHAKING_DELAY", 15.0f),
                  script::GetConstantFloat("INVENTORY_ITEM_SHAKING_DELAY", 15.0f)),
      shakeDuration_(script::GetConstantFloat("INVENTORY_ITEM_SHAKING_DURATION", 1.0f),
                     script::GetConstantFloat("INVENTORY_ITEM_SHAKING_DURATION", 1.0f)) {}

const hom::ItemInfo* PZ2Inventory::GetJournalItem() {
  // Looked up once per items table: a table read again (a new game's data,
  // a test's own table) would leave a kept record dangling.
  static const hom::ItemData* table = nullptr;
  static const hom::ItemInfo* journal = nullptr;
  hom::ItemData* items = hom::ItemData::Instance();
  // While there is no items table the pointer equals the initial null, so the lookup is skipped
  // and null is returned; the name is looked up once a table appears.
  if (items != table) {
    table = items;
    const std::string name = script::GetConstantString("JOURNAL_ITEM", "rm000_it005_tablet");
    journal = items ? items->Find(name) : nullptr;
  }
  return journal;
}

bool PZ2Inventory::IsJournalItem(const hom::ItemInfo* item) {
  const hom::ItemInfo* journal = GetJournalItem();
  // The name comparison also accepts a record of the same name that is a different object. Without
  // a journal record nothing counts as the journal item.
  return item && journal && (item == journal || util::EqualsNoCase(item->name, journal->name));
}

bool PZ2Inventory::HasJournalItem() const {
  // The first journal entry decides, so an entry that is still listed with a count of zero reads
  // as not held.
  for (int32_t i = 0; i < GetEntryCount(); ++i)
    if (const hom::InventoryEntry* entry = GetEntry(i); entry && IsJournalItem(entry->item)) return entry->count > 0;
  return false;
}

hom::InventorySlot* PZ2Inventory::CreateSlots(int32_t n) {
  hom::InventorySlot* made = HOMInventory::CreateSlots(n);
  // Outside Init no panel is set, and the slots go back as the framework made them, with no tool
  // slot among them.
  if (!made || !bindingPanel_) return made;
  for (int32_t i = 0; i < n; ++i) {
    hom::InventorySlot& slot = made[i];
    ui::UIWidget* effects[2] = {nullptr, nullptr};
    // The tag is read from slot.slot just below, so the slot's widgets have to be found first.
    slot.FindWidgets(bindingPanel_, i, effects);
    std::string placeholder;
    if (slot.slot && slot.slot->GetTagValue(kToolSlotTag, &placeholder) && !placeholder.empty())
      slot.reservedName = placeholder;
  }
  return made;
}

void PZ2Inventory::Init(ui::UIWidget* panel, int32_t slotCount) {
  // The panel is set only around the framework's Init, so that CreateSlots can read the tags of
  // its widgets during that call. Clearing it afterwards keeps a later CreateSlots from using an
  // old panel.
  bindingPanel_ = panel;
  HOMInventory::Init(panel, slotCount);
  bindingPanel_ = nullptr;
  // Tools already held (a loaded game) take the tool slots in their order.
  const int32_t n = GetSlotCount(), tools = GetToolSlotCount();
  if (n > 0 && tools > 0) {
    int32_t i = 0;
    // With 8 slots of which 2 are for tools, the first two tools held go to slots 6 and 7. The
    // loop ends when the tool slots are full, and further tools stay where the framework put them.
    for (int32_t e = 0; e < GetEntryCount() && i < tools; ++e) {
      hom::InventoryEntry* entry = GetEntry(e);
      if (!entry || !entry->item || entry->item->properties.GetInt("tool", 0) <= 0) continue;
      hom::InventorySlot* slot = GetSlot(n - tools + i);
      if (!slot) break;
      // The item's name replaces the placeholder, so AddItem no longer takes this slot for a free
      // one.
      slot->reservedName = entry->item->name;
      // Laid out again, the entry stays in its tool slot.
      entry->isStatic = true;
      slot->SetEntry(entry);
      ++i;
    }
    // The framework laid the tools out in free slots first: they leave them.
    if (i > 0) Relayout(false, true);
  }
  // Recorded last, once the slots are bound. Tick puts widgets back at these positions, and a slot
  // without a widget keeps the zero vector.
  rest_.assign(static_cast<size_t>(std::max(0, GetSlotCount())), kInventoryNoRest);
  for (int32_t i = 0; i < GetSlotCount(); ++i)
    if (hom::InventorySlot* slot = GetSlot(i); slot && slot->slot) rest_[static_cast<size_t>(i)] = slot->slot->GetRelativePos();
}

// Before Init, or for an index outside the bar, the zero vector is returned, so the caller needs
// no range check.
const math::Vec2& PZ2Inventory::GetRestPosition(int32_t slot) const {
  return slot >= 0 && slot < static_cast<int32_t>(rest_.size()) ? rest_[static_cast<size_t>(slot)] : kInventoryNoRest;
}

// False means there is no button, and the callers then fall back to the framework's slot lookup.
// Centred adds half the size: a button at 0.9 that is 0.1 wide gives x 0.95.
bool PZ2Inventory::JournalButtonRect(math::Vec2& outPos, bool centred, math::Vec2* outSize) const {
  ui::UIWidget* button = PZ2GameUI::Instance().GetJournalButton();
  if (!button) return false;
  outPos = button->GetPosition();
  if (centred) outPos += button->GetSize() * 0.5f;
  if (outSize) *outSize = button->GetSize();
  return true;
}

bool PZ2Inventory::GetSlotRectForItem(math::Vec2& outPos, const hom::ItemInfo* item, bool centred,
                                      math::Vec2* outSize) {
  if (IsJournalItem(item) && JournalButtonRect(outPos, centred, outSize)) return true;
  return HOMInventory::GetSlotRectForItem(outPos, item, centred, outSize);
}

bool PZ2Inventory::GetSlotRectForEntry(math::Vec2& outPos, const hom::InventoryEntry* entry, bool centred,
                                       math::Vec2* outSize) {
  if (entry && IsJournalItem(entry->item) && JournalButtonRect(outPos, centred, outSize)) return true;
  return HOMInventory::GetSlotRectForEntry(outPos, entry, centred, outSize);
}

// The journal entry is only kept from being shown. It stays in the entry list, where
// HasJournalItem still finds it.
bool PZ2Inventory::IsEntryShown(const hom::InventoryEntry* entry) {
  return HOMInventory::IsEntryShown(entry) && !(entry && IsJournalItem(entry->item));
}

void PZ2Inventory::Relayout(bool announce, bool immediate) {
  // The framework goes first, so the candidates are gathered from the entries as the new layout
  // leaves them.
  HOMInventory::Relayout(announce, immediate);
  RebuildShakeCandidates();
}

bool PZ2Inventory::AddItem(const std::string& name, bool immediate, int32_t amount) {
  hom::ItemData* items = hom::ItemData::Instance();
  const hom::ItemInfo* record = items && !name.empty() ? items->Find(name) : nullptr;
  const int32_t n = GetSlotCount(), tools = GetToolSlotCount();
  // A child inventory hands the add to its root, which places the tool.
  if (record && record->properties.GetInt("tool", 0) > 0 && n > 0 && !GetParent() && !IsMirroring()) {
    // Placeholders count from 1: with 8 slots and 2 for tools, k = 1 is slot 6 and "empty1", k = 2
    // is slot 7 and "empty2".
    for (int32_t k = 1; k <= tools; ++k) {
      hom::InventorySlot* slot = GetSlot(n - tools + k - 1);
      if (!slot || slot->reservedName.empty()) continue;
      const std::string placeholder = "empty" + std::to_string(k);
      if (hom::InventoryEntry* stand = FindEntry(placeholder)) {
        entries_.erase(std::remove(entries_.begin(), entries_.end(), stand), entries_.end());
        for (int32_t i = 0; i < n; ++i)
          if (hom::InventorySlot* other = GetSlot(i); other && other->entry == stand) other->ClearEntry();
        shakeCandidates_.erase(std::remove(shakeCandidates_.begin(), shakeCandidates_.end(), stand),
                               shakeCandidates_.end());
        delete stand;
        break;
      }
      if (util::EqualsNoCase(slot->reservedName, placeholder)) {
        // A slot already given to a tool carries that tool's name and was passed over by the
        // comparison. The rename comes before the add below, so the slot is reserved by the time
        // the entry is made.
        slot->reservedName = record->name;
        Relayout(true, true);
        break;
      }
    }
  }
  return HOMInventory::AddItem(name, immediate, amount);
}

void PZ2Inventory::OnEntryAdded(hom::InventoryEntry* entry) {
  if (!entry || !IsJournalItem(entry->item)) return;
  PZ2SetProfileValue(kValueJournalEnabled, 1);
  PZ2GameUI::Instance().SetJournalItem(entry->item, entry);
}

void PZ2Inventory::OnEntryRemoved(hom::InventoryEntry* entry) {
  // Part of a stack may be taken while some remains; the button is cleared only when the count has
  // reached zero.
  if (!entry || !IsJournalItem(entry->item) || entry->count > 0) return;
  PZ2SetProfileValue(kValueJournalEnabled, 0);
  PZ2GameUI::Instance().SetJournalItem(nullptr);
}

// Only the row's room is looked at here. The shake keyword is tested in FindShakeTarget instead,
// since the story can change it without a relayout.
void PZ2Inventory::RebuildShakeCandidates() {
  shakeCandidates_.clear();
  for (int32_t i = 0; i < GetEntryCount(); ++i) {
    hom::InventoryEntry* entry = GetEntry(i);
    const PZ2InteractiveItemInfo* row = InteractiveRowOf(entry);
    if (row && !row->room.empty()) shakeCandidates_.push_back(entry);
  }
}

// The first candidate in inventory order wins. Nothing shakes while the inventory panel is hidden
// or without a named room, and a row with an empty keyword needs only the matching room.
hom::InventoryEntry* PZ2Inventory::FindShakeTarget() {
  if (shakeCandidates_.empty()) return nullptr;
  if (PZ2GameUI::Instance().GetPanel(kInventoryPanel).state == PZ2GameUI::kHidden) return nullptr;
  HOMGameState* state = HOMGameState::Current();
  hom::HOMRoom* room = state ? state->GetRoom() : nullptr;
  if (!room || room->GetName().empty()) return nullptr;
  HOMGameRMS* store = HOMGameRMS::Instance();
  for (hom::InventoryEntry* entry : shakeCandidates_) {
    // An entry that left the inventory since the last relayout shakes no more.
    bool present = false;
    // The candidate is compared as a bare pointer first and read only once it is found in the
    // list, because an entry that left may already be deleted.
    for (int32_t i = 0; i < GetEntryCount() && !present; ++i) present = GetEntry(i) == entry;
    const PZ2InteractiveItemInfo* row = present ? InteractiveRowOf(entry) : nullptr;
    if (!row || !util::EqualsNoCase(row->room, room->GetName())) continue;
    if (row->shakeKeyword.empty() || (store && store->TestKeywords(row->shakeKeyword, false, room))) return entry;
  }
  return nullptr;
}

// With a target present and the default times, the delay runs down for 15 seconds while the
// duration is kept full; then the duration runs for 1 second of shaking, after which the delay
// starts over. Losing the target at any point restarts the delay.
void PZ2Inventory::Tick(float dt) {
  HOMInventory::Tick(dt);
  hom::InventoryEntry* target = FindShakeTarget();
  shakeSlot_ = -1;
  if (!target || GetSlotCount() <= 0) {
    shakeDelay_.Restart();
  } else if (shakeDelay_.IsExpired()) {
    shakeDuration_.Tick(dt);
    if (shakeDuration_.IsExpired()) {
      shakeDelay_.Restart();
    } else {
      // Revealed before the search below, since an entry that sits in no slot would leave
      // shakeSlot_ at -1 and nothing would move.
      if (target->item) RevealItem(target->item->name);
      for (int32_t i = 0; i < GetSlotCount(); ++i)
        if (hom::InventorySlot* slot = GetSlot(i); slot && slot->entry == target) shakeSlot_ = i;
    }
  } else {
    shakeDelay_.Tick(dt);
    shakeDuration_.Restart();
  }
  // One more pass runs in the tick after the shaking stops. It puts the widget back at rest, which
  // would otherwise stay at its last random offset.
  const bool was = wasShaking_;
  wasShaking_ = shakeSlot_ >= 0;
  if (!was && !wasShaking_) return;
  for (int32_t i = 0; i < GetSlotCount() && i < static_cast<int32_t>(rest_.size()); ++i) {
    hom::InventorySlot* slot = GetSlot(i);
    if (!slot || !slot->slot) continue;
    // Each offset starts from the recorded rest position and not from the widget's present one, so
    // the slot cannot drift away.
    math::Vec2 at = rest_[static_cast<size_t>(i)];
    if (i == shakeSlot_) at += (num::Random::Global().UnitVec2() - math::Vec2(0.5f, 0.5f)) * kShakeReach;
    slot->slot->SetPos(at);
  }
}

// Appends to out without clearing it, and skips entries the caller already put there.
void PZ2Inventory::CollectHintEntries(const std::string& room, std::vector<hom::InventoryEntry*>& out) const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  HOMGameState* state = HOMGameState::Current();
  hom::HOMRoom* here = state ? state->GetRoom() : nullptr;
  for (int32_t i = 0; i < GetEntryCount(); ++i) {
    hom::InventoryEntry* entry = GetEntry(i);
    const PZ2InteractiveItemInfo* row = InteractiveRowOf(entry);
    if (!row || row->hintRoom.empty()) continue;
    // What the story no longer wants of the item (the note read, the bed
    // dug) is pointed at no more: its slot would lead the player back.
    if (!row->shakeKeyword.empty() && store && !store->TestKeywords(row->shakeKeyword, false, here)) continue;
    for (const std::string& part : SplitHintRooms(row->hintRoom))
      if (util::EqualsNoCase(part, room) && std::find(out.begin(), out.end(), entry) == out.end()) {
        out.push_back(entry);
        break;
      }
  }
  // The current checkpoint may name the item its hint is about.
  checkpoint::CheckpointInfo* current = hom::HOMCheckpointManager::Instance().GetCurrentCheckpoint();
  const std::string text = current ? current->HintData : std::string();
  const size_t open = text.find('[');
  const size_t close = open == std::string::npos ? std::string::npos : text.find(']', open + 1);
  if (close == std::string::npos) return;
  // For "HINT_INV_ITEM[key]" the brackets are at 13 and 17, which gives the 13 characters before
  // them as the name and "key" as the value. Only the first pair of brackets is read.
  const std::string name = text.substr(0, open), value = text.substr(open + 1, close - open - 1);
  if (!util::EqualsNoCase(name, "HINT_INV_ITEM") || value.empty()) return;
  hom::InventoryEntry* entry = const_cast<PZ2Inventory*>(this)->FindEntry(value);
  if (entry && std::find(out.begin(), out.end(), entry) == out.end()) out.push_back(entry);
}

PZ2JournalNews& PZ2JournalNews::Instance() {
  static PZ2JournalNews news;
  return news;
}

// The flag is cleared before anything else, so a call without a store or profile uses up the
// request too, and the next check waits for another SetDirty.
bool PZ2JournalNews::Update() {
  if (!dirty_) return false;
  dirty_ = false;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || !store->GetCurrentProfile()) return false;
  GenStringData& strings = store->GetStringData();
  // Only the presence of the name in the set matters; the stored value is not looked at.
  auto seen = [&strings](const char* set, const std::string& name) {
    std::string value;
    return strings.GetString(set, name, value, nullptr, nullptr, 2);
  };
  bool characters = false;
  if (PZ2JournalCharactersData* table = PZ2JournalCharactersData::Instance())
    for (const PZ2JournalCharactersInfo* record : table->GetRecords()) {
      if (!record || record->charName.empty() || seen(kCharacterSet, record->charName)) continue;
      // One line whose keyword holds is enough, and a line without a keyword unlocks nothing. A
      // character still locked is not stored, so later checks look at it again.
      const bool unlocked = std::any_of(record->lines.begin(), record->lines.end(), [store](const auto& line) {
        return !line.keyword.empty() && store->TestKeywords(line.keyword, false, nullptr);
      });
      if (!unlocked) continue;
      // Storing the name is what limits the news to one per character: further lines of the same
      // character raise nothing.
      strings.SetString(kCharacterSet, record->charName, "1");
      characters = true;
    }
  bool goals = false;
  if (hom::HOMGoalManager* manager = hom::HOMGoalManager::Instance())
    for (const hom::GoalInfo* goal : manager->GetActiveGoals()) {
      if (!goal || goal->name.empty() || seen(kGoalSet, goal->name)) continue;
      strings.SetString(kGoalSet, goal->name, "1");
      goals = true;
    }
  // Each kind has its own value, raised once however many names were new. Nothing here lowers them
  // again.
  if (characters) PZ2SetProfileValue(kValueUnseenCharacter, 1);
  if (goals) PZ2SetProfileValue(kValueUnseenGoal, 1);
  return characters || goals;
}

}  // namespace pz2
