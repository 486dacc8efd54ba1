/*
 * Turns the progress of a running minigame into a save record and back. CaptureFrom fills a
 * record's plain fields from the live minigame and ApplyTo puts them back, while a body writer and
 * reader move the same fields to and from the file. Items, groups and data records are stored by
 * name and looked up again on apply. The minigame is reached through save-target interfaces found
 * by dynamic_cast, and a false return reports that a step failed. The table in
 * RegisterMinigameSaveKind ties a kind name to its record class and body functions.
 */
#include "hom/minigame/hom_minigame_save_records.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "res/chunk.h"

namespace hom {

namespace {

using Names = std::vector<std::string>;

// A name list is stored as a 32-bit count followed by that many names; ReadNames depends on this
// order.
bool WriteNames(util::AbstractFile& file, const Names& names) {
  if (!res::WriteI32(file, static_cast<int32_t>(names.size()))) return false;
  for (const std::string& name : names)
    if (!HOMMinigameSaveData::WriteName(file, name)) return false;
  return true;
}

bool ReadNames(vfs::FileBuffer& buffer, Names& names) {
  names.clear();
  int32_t count = 0;
  if (!HOMMinigameSaveData::ReadCount(buffer, count, HOMMinigameSaveData::kNameField)) return false;
  for (int32_t i = 0; i < count; ++i) {
    std::string name;
    if (!HOMMinigameSaveData::ReadName(buffer, name)) return false;
    names.push_back(std::move(name));
  }
  return true;
}

bool WriteFloat(util::AbstractFile& file, float value) {
  // The bits are copied with memcpy, since reading a float through an integer pointer is undefined
  // behaviour. The value comes back exactly: 1.0f is stored as 0x3F800000 and read back from the
  // same bits.
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  return res::WriteU32(file, bits);
}

bool ReadFloat(vfs::FileBuffer& buffer, float& value) {
  uint32_t bits = 0;
  if (!res::ReadU32(buffer, bits)) return false;
  std::memcpy(&value, &bits, sizeof(value));
  return true;
}

template <class T>
T* As(HOMMinigameBase* minigame) {
  // The cast gives null for a null minigame as well as for one that does not implement T, so
  // callers need one test for both cases.
  return dynamic_cast<T*>(minigame);
}

HOMItem* RoomItem(HOMRoom* room, const std::string& name) { return room ? room->FindItem(name) : nullptr; }

void RegisterWith(const char* name, HOMMinigameSaveData::Creator creator, MinigameBodyReader reader,
                  MinigameBodyWriter writer) {
  HOMMinigameSaveData::Instance().RegisterType(name, creator, reader, writer, false);
}

template <class Record>
AbstractMinigameSave* Make(MinigameSaveType* type, MinigameBodyReader reader, MinigameBodyWriter writer) {
  return new Record(type, reader, writer);
}

// The round families must be what their record serves.
bool CheckFamily(HOMMinigameBase* minigame, int32_t family) {
  // Code and interface must both match, because the callers then cast to HOMRoundSaveTarget and
  // use the result without another test. A null minigame fails here too.
  if (minigame && minigame->GetFamilyCode() == family && As<HOMRoundSaveTarget>(minigame)) return true;
  LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
  return false;
}

// A stored round that the minigame does not have cannot be resumed.
bool RoundInRange(const HOMRoundSaveTarget& target, int32_t round) {
  // With three rounds, 0 to 2 pass, while -1 and 3 are refused.
  return round >= 0 && round < target.GetRoundCount();
}

}  // namespace

// ============================================================ hidden object

AbstractMinigameSave* HOSaveData::Create(MinigameSaveType* type, MinigameBodyReader reader, MinigameBodyWriter writer) {
  return Make<HOSaveData>(type, reader, writer);
}

void HOSaveData::RegisterTypes(bool slave) {
  // These kinds share one record class and body format. A name added here also needs a row in
  // kKinds, as RegisterMinigameSaveKind returns false for a name it does not find there and the
  // result is not looked at here.
  for (const char* name :
       {"ho_normal", "ho_extgroups", "ho_pair", "ho_multipair", "ho_reverse", "ho_reverse_uiset", "ho_tabbed"})
    RegisterMinigameSaveKind(name);
  if (slave) RegisterMinigameSaveKind("ho_slave");
}

bool HOSaveData::WriteBody(util::AbstractFile& file, AbstractMinigameSave* record) {
  auto* data = dynamic_cast<HOSaveData*>(record);
  if (!data) return false;
  // The tag goes first so that ReadBody can tell this form from the older one, which begins with
  // the picked item count. kTag must have all bits of kTagMask set, and its other bits are the
  // version; as the third name list of a group is written below, that version must be at least 1.
  if (!res::WriteU32(file, kTag) || !res::WriteI32(file, static_cast<int32_t>(data->PickedItems.size())))
    return false;
  for (const PickedItem& item : data->PickedItems)
    if (!HOMMinigameSaveData::WriteName(file, item.name) || !res::WriteU8(file, item.found ? 1 : 0) ||
        !res::WriteU8(file, item.detached ? 1 : 0))
      return false;
  if (!res::WriteI32(file, static_cast<int32_t>(data->Groups.size()))) return false;
  // The order of the fields is the format, and ReadBody repeats it step by step. A further field
  // would need a higher version and a test for it in ReadBody, as with the names list, to keep
  // stored games readable.
  for (const GroupEntry& group : data->Groups)
    if (!HOMMinigameSaveData::WriteName(file, group.name) || !res::WriteI32(file, group.found) ||
        !res::WriteI32(file, group.required) || !res::WriteI32(file, group.available) ||
        !WriteNames(file, group.items) || !WriteNames(file, group.foundRecords) || !WriteNames(file, group.names))
      return false;
  // No count precedes the counters, so the length of the array is itself part of the format.
  for (int32_t counter : data->Counters)
    if (!res::WriteI32(file, counter)) return false;
  return true;
}

bool HOSaveData::ReadBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record) {
  auto* data = dynamic_cast<HOSaveData*>(record);
  if (!data) return false;
  data->PickedItems.clear();
  data->Groups.clear();
  uint32_t first = 0;
  if (!res::ReadU32(buffer, first)) return false;
  int32_t picked = 0;
  // All bits of the mask must be set, not just some. If the mask were 0xFFFF0000, the word
  // 0xFFFF0001 would mean the tagged form at version 1, and the word 5 would mean the older form
  // with five picked items.
  if ((first & kTagMask) == kTagMask) {
    data->Version = first & ~kTagMask;
    if (!res::ReadI32(buffer, picked)) return false;
  } else {
    // The older form: no tag, the word is the picked item count.
    data->Version = 0;
    picked = static_cast<int32_t>(first & ~kTagMask);
  }
  // One picked item takes 252 bytes, a 250-byte name and two flags, so a larger count than the
  // rest of the buffer can hold is refused before the loop. The product is taken in 64 bits:
  // 20,000,000 * 252 is 5,040,000,000, which would wrap in 32. Moving to the end leaves nothing of
  // the body for a later read to misinterpret.
  if (picked < 0 || static_cast<uint64_t>(picked) * 252 > res::BytesLeft(buffer)) {
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  for (int32_t i = 0; i < picked; ++i) {
    PickedItem item;
    if (!HOMMinigameSaveData::ReadName(buffer, item.name) || !HOMMinigameSaveData::ReadFlag(buffer, item.found) ||
        !HOMMinigameSaveData::ReadFlag(buffer, item.detached))
      return false;
    data->PickedItems.push_back(std::move(item));
  }
  // Version 0 has two name lists per group instead of three. Reading a third would take the
  // following bytes for a list and shift all that comes after, so it is passed over and
  // group.names stays empty.
  const bool extraNames = data->Version >= 1;
  int32_t groups = 0;
  // The last argument is the least size of one group: 250 bytes of name, 12 for three integers and
  // 4 for the count of each name list. That gives 274 bytes with three lists and 270 with two; the
  // names inside the lists come on top.
  if (!HOMMinigameSaveData::ReadCount(buffer, groups, 250 + 12 + (extraNames ? 12 : 8))) return false;
  for (int32_t i = 0; i < groups; ++i) {
    GroupEntry group;
    if (!HOMMinigameSaveData::ReadName(buffer, group.name) || !res::ReadI32(buffer, group.found) ||
        !res::ReadI32(buffer, group.required) || !res::ReadI32(buffer, group.available) ||
        !ReadNames(buffer, group.items) || !ReadNames(buffer, group.foundRecords) ||
        (extraNames && !ReadNames(buffer, group.names)))
      return false;
    data->Groups.push_back(std::move(group));
  }
  for (int32_t& counter : data->Counters)
    if (!res::ReadI32(buffer, counter)) return false;
  return true;
}

bool HOSaveData::CaptureFrom(HOMMinigameBase* minigame) {
  auto* target = As<HOSaveTarget>(minigame);
  if (!target) return false;
  PickedItems.clear();
  Groups.clear();
  for (const auto& entry : target->PickedItems()) {
    // ApplyTo finds an entry again by its name, so one without a record or a name could not be
    // restored and is left out.
    if (!entry->record || entry->record->name.empty()) continue;
    // The last value is the detached flag, true for an entry without an item. It has to be stored,
    // because on apply the room may well find an item of that name and would attach it.
    PickedItems.push_back({entry->record->name, entry->found, entry->item == nullptr});
  }
  for (const auto& entry : target->Groups()) {
    if (!entry->group || entry->group->name.empty()) continue;
    // The two empty lists are items and foundRecords, filled below. Null pointers are passed over
    // there, so a stored list can be shorter than the live one while the three numbers are kept as
    // they are.
    GroupEntry group{entry->group->name, entry->found, entry->required, entry->available, {}, {}, entry->names};
    for (HOMItem* item : entry->items)
      if (item) group.items.push_back(item->Name);
    for (const ItemInfo* found : entry->foundRecords)
      if (found) group.foundRecords.push_back(found->name);
    Groups.push_back(std::move(group));
  }
  // Four values are copied from the target's first counter on; ApplyTo copies the same four back,
  // so both lengths must change together with the arrays.
  std::copy(target->Counters(), target->Counters() + 4, Counters);
  return true;
}

bool HOSaveData::ApplyTo(HOMMinigameBase* minigame) {
  auto* target = As<HOSaveTarget>(minigame);
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!target || !room) return false;
  // Both lists are emptied first, so the stored entries replace what the minigame had set up
  // instead of adding to it.
  target->PickedItems().clear();
  target->Groups().clear();
  const ItemData* items = ItemData::Instance();
  for (const PickedItem& stored : PickedItems) {
    const ItemInfo* info = items ? items->Find(stored.name) : nullptr;
    HOMItem* item = RoomItem(room, stored.name);
    // The item is shown or hidden before the test for info, so a room item gets its stored state
    // even when the item data does not know its name. The list entry needs the data record and is
    // dropped without it.
    if (item) {
      if (stored.found)
        target->HideFoundItem(item);
      else
        target->ShowListItem(item);
    }
    if (!info) continue;
    auto entry = std::make_unique<HOSaveTarget::PickedEntry>();
    entry->record = info;
    entry->found = stored.found;
    // A detached entry stays without an item even when the room has one of that name; that item
    // was still shown or hidden above.
    entry->item = stored.detached ? nullptr : item;
    target->PickedItems().push_back(std::move(entry));
  }
  const ItemGroupData* groupTable = ItemGroupData::Instance();
  for (const GroupEntry& stored : Groups) {
    auto entry = std::make_unique<HOSaveTarget::GroupEntry>();
    entry->group = groupTable ? groupTable->Find(stored.name) : nullptr;
    entry->found = stored.found;
    entry->required = stored.required;
    entry->available = stored.available;
    for (const std::string& name : stored.items)
      if (HOMItem* item = RoomItem(room, name)) entry->items.push_back(item);
    for (const std::string& name : stored.foundRecords)
      if (const ItemInfo* info = items ? items->Find(name) : nullptr) entry->foundRecords.push_back(info);
    entry->names = stored.names;
    // A group that the group table does not know is dropped as a whole, before any of its items is
    // shown or hidden.
    if (!entry->group) continue;
    // If none of the group's items came back by name, they are collected from the target so that
    // they still get their visibility. They go into this copy; entry->items stays empty.
    std::vector<HOMItem*> shown = entry->items;
    if (shown.empty()) target->CollectGroupItems(entry->group, shown);
    for (HOMItem* item : shown) {
      if (!item) continue;
      // Found is decided by the item's name, compared with exact case. With found records {key}
      // and the items key and lamp, key is hidden and lamp is shown.
      const bool found =
          std::find(stored.foundRecords.begin(), stored.foundRecords.end(), item->Name) != stored.foundRecords.end();
      if (found)
        target->HideFoundItem(item);
      else
        target->ShowListItem(item);
    }
    target->Groups().push_back(std::move(entry));
  }
  std::copy(Counters, Counters + 4, target->Counters());
  return true;
}

// ---------------------------------------------------------------- subset

AbstractMinigameSave* HOSubsetSaveData::Create(MinigameSaveType* type, MinigameBodyReader reader,
                                               MinigameBodyWriter writer) {
  return Make<HOSubsetSaveData>(type, reader, writer);
}

void HOSubsetSaveData::RegisterType() { RegisterMinigameSaveKind("ho_subset"); }

bool HOSubsetSaveData::WriteBody(util::AbstractFile& file, AbstractMinigameSave* record) {
  auto* data = dynamic_cast<HOSubsetSaveData*>(record);
  // The list body goes first and the references follow, so that HOSaveData can handle the front
  // part on its own. HOSequenceSaveData is registered with this writer and its reader as well, so
  // it has to stay derived from HOSubsetSaveData or the cast above would give null.
  if (!data || !HOSaveData::WriteBody(file, record) ||
      !res::WriteI32(file, static_cast<int32_t>(data->References.size())))
    return false;
  for (const SubsetRef& ref : data->References)
    if (!HOMMinigameSaveData::WriteName(file, ref.name) || !res::WriteU8(file, ref.group ? 1 : 0) ||
        !res::WriteU8(file, ref.second ? 1 : 0))
      return false;
  return true;
}

bool HOSubsetSaveData::ReadBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record) {
  auto* data = dynamic_cast<HOSubsetSaveData*>(record);
  // Reading the base body first moves the buffer on to the reference count; when that fails, the
  // position is of no use for the references and the read ends.
  if (!data || !HOSaveData::ReadBody(buffer, record)) return false;
  data->References.clear();
  int32_t count = 0;
  // A reference takes 252 bytes as well: the name and two flag bytes.
  if (!HOMMinigameSaveData::ReadCount(buffer, count, 252)) return false;
  for (int32_t i = 0; i < count; ++i) {
    SubsetRef ref;
    if (!HOMMinigameSaveData::ReadName(buffer, ref.name) || !HOMMinigameSaveData::ReadFlag(buffer, ref.group) ||
        !HOMMinigameSaveData::ReadFlag(buffer, ref.second))
      return false;
    data->References.push_back(std::move(ref));
  }
  return true;
}

bool HOSubsetSaveData::CaptureFrom(HOMMinigameBase* minigame) {
  auto* lists = As<HOSubsetSaveTarget>(minigame);
  if (!lists || !HOSaveData::CaptureFrom(minigame)) return false;
  References.clear();
  // Both lists go into one sequence, where the last flag tells the list and the order within a
  // list is kept. With the item lamp in list 0 and the group tools in list 1, the result is {lamp,
  // false, false}, {tools, true, true}.
  for (int list = 0; list < 2; ++list)
    for (const HOSaveTarget::SubsetRef& ref : lists->References(list)) {
      // A reference that has both a picked entry and a group is stored as the picked entry; one
      // with neither is left out.
      if (ref.picked && ref.picked->record)
        References.push_back({ref.picked->record->name, false, list == 1});
      else if (ref.group && ref.group->group)
        References.push_back({ref.group->group->name, true, list == 1});
    }
  return true;
}

bool HOSubsetSaveData::ApplyTo(HOMMinigameBase* minigame) {
  auto* lists = As<HOSubsetSaveTarget>(minigame);
  // The base has to run first: the references made below point to the picked entries and groups
  // that it creates.
  if (!lists || !HOSaveData::ApplyTo(minigame)) return false;
  // This cast needs no test, since HOSaveData::ApplyTo returns true for a HOSaveTarget alone.
  auto* target = As<HOSaveTarget>(minigame);
  for (const SubsetRef& stored : References) {
    HOSaveTarget::SubsetRef ref;
    if (stored.group) {
      for (const auto& group : target->Groups())
        if (group->group && util::EqualsNoCase(group->group->name, stored.name)) {
          // A raw pointer to the entry is kept. It survives growth of the list, which holds
          // unique_ptrs, but not the removal of the entry, so the references must go no later than
          // the lists they point into.
          ref.group = group.get();
          break;
        }
    } else {
      for (const auto& picked : target->PickedItems())
        if (picked->record && util::EqualsNoCase(picked->record->name, stored.name)) {
          ref.picked = picked.get();
          break;
        }
    }
    // A name that matches nothing leaves both pointers null, and the reference is dropped instead
    // of being added empty.
    if (ref.group || ref.picked) lists->References(stored.second ? 1 : 0).push_back(ref);
  }
  return true;
}

// ------------------------------------------------------------- inventory

AbstractMinigameSave* HOInventorySaveData::Create(MinigameSaveType* type, MinigameBodyReader reader,
                                                  MinigameBodyWriter writer) {
  return Make<HOInventorySaveData>(type, reader, writer);
}

void HOInventorySaveData::RegisterType() { RegisterMinigameSaveKind("ho_inv"); }

bool HOInventorySaveData::WriteBody(util::AbstractFile& file, AbstractMinigameSave* record) {
  auto* data = dynamic_cast<HOInventorySaveData*>(record);
  return data && HOSaveData::WriteBody(file, record) && WriteNames(file, data->ItemNames);
}

bool HOInventorySaveData::ReadBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record) {
  auto* data = dynamic_cast<HOInventorySaveData*>(record);
  // The order of the && chain matters: the list body is read first and leaves the buffer at the
  // name list, and a failure there keeps ReadNames from running.
  return data && HOSaveData::ReadBody(buffer, record) && ReadNames(buffer, data->ItemNames);
}

bool HOInventorySaveData::CaptureFrom(HOMMinigameBase* minigame) {
  auto* inventory = As<HOInventorySaveTarget>(minigame);
  if (!inventory || !HOSaveData::CaptureFrom(minigame)) return false;
  ItemNames.clear();
  for (const ItemInfo* info : inventory->InventoryItems())
    if (info) ItemNames.push_back(info->name);
  return true;
}

bool HOInventorySaveData::ApplyTo(HOMMinigameBase* minigame) {
  auto* inventory = As<HOInventorySaveTarget>(minigame);
  if (!inventory || !HOSaveData::ApplyTo(minigame)) return false;
  const ItemData* items = ItemData::Instance();
  // Names that the item data does not know are dropped, and without item data no item is restored;
  // the apply still succeeds.
  for (const std::string& name : ItemNames)
    if (const ItemInfo* info = items ? items->Find(name) : nullptr) inventory->InventoryItems().push_back(info);
  return true;
}

}  // namespace hom

// HOSequenceSaveData belongs to the global namespace, so hom is closed around its definitions;
// inside hom they would not match the class.
hom::AbstractMinigameSave* HOSequenceSaveData::Create(hom::MinigameSaveType* type, hom::MinigameBodyReader reader,
                                                      hom::MinigameBodyWriter writer) {
  return new HOSequenceSaveData(type, reader, writer);
}

void HOSequenceSaveData::RegisterType() { hom::RegisterMinigameSaveKind("ho_sequence"); }

namespace hom {

// ================================================================== swap

AbstractMinigameSave* HOMSwapSaveData::Create(MinigameSaveType* type, MinigameBodyReader reader,
                                              MinigameBodyWriter writer) {
  return Make<HOMSwapSaveData>(type, reader, writer);
}

void HOMSwapSaveData::RegisterTypes() {
  for (const char* name : {"pictureswap", "partswap"}) RegisterMinigameSaveKind(name);
}

bool HOMSwapSaveData::WriteBody(util::AbstractFile& file, AbstractMinigameSave* record) {
  auto* data = dynamic_cast<HOMSwapSaveData*>(record);
  if (!data || !res::WriteI32(file, static_cast<int32_t>(data->Pieces.size()))) return false;
  for (const PieceEntry& piece : data->Pieces)
    if (!HOMMinigameSaveData::WriteName(file, piece.item) || !res::WriteU16(file, 0) ||
        !WriteFloat(file, piece.position.x) ||
        !WriteFloat(file, piece.position.y) || !res::WriteI32(file, piece.node) ||
        !res::WriteI32(file, piece.waypoint) || !WriteFloat(file, piece.angle) ||
        !res::WriteI32(file, piece.rotation) || !res::WriteI32(file, piece.home))
      return false;
  return true;
}

bool HOMSwapSaveData::ReadBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record) {
  auto* data = dynamic_cast<HOMSwapSaveData*>(record);
  if (!data) return false;
  int32_t count = 0;
  // The count is read before the old pieces are cleared, so a bad count leaves the record as it
  // was. A failure inside the loop leaves the pieces read up to then.
  if (!HOMMinigameSaveData::ReadCount(buffer, count, kPieceSize)) return false;
  data->Pieces.clear();
  for (int32_t i = 0; i < count; ++i) {
    PieceEntry piece;
    uint16_t padding = 0;
    // The padding is read to move the buffer past it; its value is not looked at.
    if (!HOMMinigameSaveData::ReadName(buffer, piece.item) || !res::ReadU16(buffer, padding) ||
        !ReadFloat(buffer, piece.position.x) ||
        !ReadFloat(buffer, piece.position.y) || !res::ReadI32(buffer, piece.node) ||
        !res::ReadI32(buffer, piece.waypoint) || !ReadFloat(buffer, piece.angle) ||
        !res::ReadI32(buffer, piece.rotation) || !res::ReadI32(buffer, piece.home))
      return false;
    data->Pieces.push_back(std::move(piece));
  }
  return true;
}

bool HOMSwapSaveData::CaptureFrom(HOMMinigameBase* minigame) {
  auto* target = As<HOMSwapSaveTarget>(minigame);
  // ApplyTo refuses a target without nodes, so nothing is captured from one either.
  if (!target || target->NodeCount() <= 0) return false;
  Pieces.clear();
  for (const HOMSwapSaveTarget::Piece& piece : target->Pieces()) {
    // A piece without an item or with a negative node is left out, whereas a node beyond the last
    // fails the whole capture, since ApplyTo would refuse the record for it. With six nodes, -1 is
    // passed over, 5 is stored and 6 fails.
    if (!piece.item || piece.node < 0) continue;
    if (piece.node >= target->NodeCount()) return false;
    Pieces.push_back({piece.item->Name, piece.item->GetWorldPosition(true), piece.node, piece.waypoint, piece.angle,
                      piece.rotation, piece.home});
  }
  return true;
}

bool HOMSwapSaveData::ApplyTo(HOMMinigameBase* minigame) {
  auto* target = As<HOMSwapSaveTarget>(minigame);
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!target || !room || target->NodeCount() <= 0) return false;
  target->ClearPieces();
  // A failed apply takes back the pieces it made: the minigame then sets
  // itself up fresh and makes its own.
  const auto fail = [&] {
    target->ClearPieces();
    return false;
  };
  for (const PieceEntry& stored : Pieces) {
    // The index comes from the save and is tested before the piece is made, so the target is not
    // handed a node it does not have.
    if (stored.node < 0 || stored.node >= target->NodeCount()) {
      LOG(MSG_ERROR) << "Failed to resume minigame due to invalid itemlist node index " << stored.node << " !!";
      return fail();
    }
    HOMItem* item = room->FindItem(stored.item);
    if (!item) {
      LOG(MSG_ERROR) << "Failed to resume minigame due to missing item '" << stored.item << "' !!";
      return fail();
    }
    // A waypoint of -1 stands for none and passes; any other value must be known to the target.
    if (stored.waypoint != -1 && !target->HasWaypoint(stored.waypoint)) {
      LOG(MSG_ERROR) << "Failed to resume minigame due to missing waypoint " << stored.waypoint << " !!";
      return fail();
    }
    target->Pieces().push_back({item, stored.node, stored.waypoint, stored.angle, stored.rotation, stored.home});
    // The reference is taken from the list, so ApplyPieceVisual works on the piece that stays
    // there and not on a copy. It must not be kept beyond this pass, as the next push_back may
    // move the elements.
    HOMSwapSaveTarget::Piece& piece = target->Pieces().back();
    item->SetActive(true);
    // The position was captured with GetWorldPosition(true). The flags of the two calls belong
    // together: changing one alone could put the pieces elsewhere on resume.
    item->SetPosition(stored.position, true);
    target->ApplyPieceVisual(piece);
  }
  return true;
}

// ======================================================= one-integer bodies

bool WriteIntegerBody(util::AbstractFile& file, AbstractMinigameSave* record) {
  // The cast goes to the common base of the one-integer records, so links, sequencer, timer and
  // traceline can share this body. What the integer means is settled by their own CaptureFrom and
  // ApplyTo; all of them keep the round index in it.
  auto* data = dynamic_cast<HOMIntegerSaveData*>(record);
  return data && res::WriteI32(file, data->Value);
}

bool ReadIntegerBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record) {
  auto* data = dynamic_cast<HOMIntegerSaveData*>(record);
  return data && res::ReadI32(buffer, data->Value);
}

AbstractMinigameSave* HOMLinksSaveData::Create(MinigameSaveType* type, MinigameBodyReader reader,
                                               MinigameBodyWriter writer) {
  return Make<HOMLinksSaveData>(type, reader, writer);
}

void HOMLinksSaveData::RegisterType() { RegisterMinigameSaveKind("untangle"); }

bool HOMLinksSaveData::CaptureFrom(HOMMinigameBase* minigame) {
  if (!CheckFamily(minigame, HOMMinigameBase::kFamilyLinks)) return false;
  // CheckFamily has already made sure of the interface, so the result of the cast is used
  // directly.
  Value = As<HOMRoundSaveTarget>(minigame)->GetRoundIndex();
  return true;
}

bool HOMLinksSaveData::ApplyTo(HOMMinigameBase* minigame) {
  if (!CheckFamily(minigame, HOMMinigameBase::kFamilyLinks)) return false;
  auto* target = As<HOMRoundSaveTarget>(minigame);
  // Round 0 is where a fresh game begins anyway.
  if (Value <= 0 || !RoundInRange(*target, Value)) return false;
  // Index and fresh flag are set before LoadRound, so that the load runs with both in place. With
  // four rounds, the values 1 to 3 get here; 0 and 4 returned false above with the minigame
  // unchanged.
  target->SetRoundIndex(Value);
  target->SetStartFresh(true);
  target->LoadRound();
  return true;
}

AbstractMinigameSave* HOMSequencerSaveData::Create(MinigameSaveType* type, MinigameBodyReader reader,
                                                   MinigameBodyWriter writer) {
  return Make<HOMSequencerSaveData>(type, reader, writer);
}

void HOMSequencerSaveData::RegisterTypes() {
  for (const char* name : {"musicnotes", "password", "itemstates"}) RegisterMinigameSaveKind(name);
}

bool HOMSequencerSaveData::CaptureFrom(HOMMinigameBase* minigame) {
  if (!CheckFamily(minigame, HOMMinigameBase::kFamilySequencer)) return false;
  Value = As<HOMRoundSaveTarget>(minigame)->GetRoundIndex();
  return true;
}

bool HOMSequencerSaveData::ApplyTo(HOMMinigameBase* minigame) {
  if (!CheckFamily(minigame, HOMMinigameBase::kFamilySequencer)) return false;
  auto* target = As<HOMRoundSaveTarget>(minigame);
  // Round 0 is accepted here, unlike in the links record. The range is tested before Reinitialise,
  // so a refused record leaves the minigame as it was.
  if (!RoundInRange(*target, Value)) return false;
  // The index is set after Reinitialise, so a round index reset in there cannot undo the stored
  // one.
  target->Reinitialise();
  target->SetRoundIndex(Value);
  return true;
}

namespace {

// The timer and traceline records share this helper and the next one. They ask for the interface
// but not for a family code, so a minigame that does not fit gives false without a log entry.
bool CaptureIndex(HOMMinigameBase* minigame, int32_t& value) {
  auto* target = As<HOMRoundSaveTarget>(minigame);
  if (!target) return false;
  value = target->GetRoundIndex();
  return true;
}

bool ApplyIndex(HOMMinigameBase* minigame, int32_t value) {
  auto* target = As<HOMRoundSaveTarget>(minigame);
  if (!target || !RoundInRange(*target, value)) return false;
  // The index goes in before SetupRound, so the setup runs for the stored round and not for the
  // one the minigame stood at.
  target->SetRoundIndex(value);
  target->SetupRound();
  return true;
}

}  // namespace

AbstractMinigameSave* TracelineSaveData::Create(MinigameSaveType* type, MinigameBodyReader reader,
                                                MinigameBodyWriter writer) {
  return Make<TracelineSaveData>(type, reader, writer);
}
void TracelineSaveData::RegisterType() { RegisterMinigameSaveKind("traceline"); }
bool TracelineSaveData::CaptureFrom(HOMMinigameBase* minigame) { return CaptureIndex(minigame, Value); }
bool TracelineSaveData::ApplyTo(HOMMinigameBase* minigame) { return ApplyIndex(minigame, Value); }

AbstractMinigameSave* TimerSaveData::Create(MinigameSaveType* type, MinigameBodyReader reader,
                                            MinigameBodyWriter writer) {
  return Make<TimerSaveData>(type, reader, writer);
}
void TimerSaveData::RegisterType() { RegisterMinigameSaveKind("timer"); }
bool TimerSaveData::CaptureFrom(HOMMinigameBase* minigame) { return CaptureIndex(minigame, Value); }
bool TimerSaveData::ApplyTo(HOMMinigameBase* minigame) { return ApplyIndex(minigame, Value); }

// ================================================================== drop

AbstractMinigameSave* DropSaveData::Create(MinigameSaveType* type, MinigameBodyReader reader,
                                           MinigameBodyWriter writer) {
  return Make<DropSaveData>(type, reader, writer);
}

void DropSaveData::RegisterType() { RegisterMinigameSaveKind("colordrop"); }

bool DropSaveData::WriteBody(util::AbstractFile& file, AbstractMinigameSave* record) {
  auto* data = dynamic_cast<DropSaveData*>(record);
  if (!data || !res::WriteI32(file, static_cast<int32_t>(data->Entries.size()))) return false;
  // An entry is two name fields and nothing else; kEntrySize in ReadBody has to match that.
  for (const DropEntry& entry : data->Entries)
    if (!HOMMinigameSaveData::WriteName(file, entry.item) || !HOMMinigameSaveData::WriteName(file, entry.colour))
      return false;
  return true;
}

bool DropSaveData::ReadBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record) {
  auto* data = dynamic_cast<DropSaveData*>(record);
  if (!data) return false;
  int32_t count = 0;
  if (!HOMMinigameSaveData::ReadCount(buffer, count, kEntrySize)) return false;
  data->Entries.clear();
  for (int32_t i = 0; i < count; ++i) {
    DropEntry entry;
    if (!HOMMinigameSaveData::ReadName(buffer, entry.item) || !HOMMinigameSaveData::ReadName(buffer, entry.colour))
      return false;
    data->Entries.push_back(std::move(entry));
  }
  return true;
}

bool DropSaveData::CaptureFrom(HOMMinigameBase* minigame) {
  auto* target = As<HOMDropSaveTarget>(minigame);
  if (!target) return false;
  Entries.clear();
  for (const HOMDropSaveTarget::Piece& piece : target->Pieces()) {
    const std::string name = piece.item ? piece.item->Name : std::string();
    // A source piece is stored with an empty colour, which ApplyTo reads as nothing to restore.
    // Pieces without an item or with an unnamed one are left out, because the name is what finds
    // them again.
    if (!name.empty()) Entries.push_back({name, piece.source ? std::string() : piece.colour});
  }
  return true;
}

bool DropSaveData::ApplyTo(HOMMinigameBase* minigame) {
  auto* target = As<HOMDropSaveTarget>(minigame);
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!target || !room) return false;
  // The pieces are made anew by the minigame itself, and the stored entries merely colour them. An
  // entry whose item is not among the rebuilt pieces therefore changes nothing, and the apply
  // still returns true.
  target->Pieces().clear();
  target->RebuildPieces();
  for (const DropEntry& stored : Entries) {
    if (stored.colour.empty()) continue;
    for (HOMDropSaveTarget::Piece& piece : target->Pieces()) {
      if (!piece.item || piece.item->Name != stored.item) continue;
      // The item is taken from the room by name again. If the room has none, the piece is left
      // without an item and gets no colour.
      piece.item = room->FindItem(stored.item);
      if (piece.item) {
        target->ApplyColour(piece, stored.colour);
        // Whether the colour is right is not stored but asked of the target again, so the flag
        // always follows from the colour just applied.
        piece.correct = target->IsCorrectColour(piece, stored.colour);
      }
      // The first piece with the name takes the colour and ends the search; a second piece with
      // the same item name would keep its rebuilt state.
      break;
    }
  }
  return true;
}

// ========================================================== registration

bool RegisterMinigameSaveKind(const std::string& kind) {
  struct Kind {
    const char* name;
    HOMMinigameSaveData::Creator creator;
    MinigameBodyReader reader;
    MinigameBodyWriter writer;
  };
  // A row must fit together: the reader and writer cast the record to their own class, so Create
  // has to make that class or one derived from it, or both return false. That is why ho_sequence
  // can pair its own Create with the subset's body functions, and why four record classes can
  // share the integer body.
  static const Kind kKinds[] = {
      {"colordrop", &DropSaveData::Create, &DropSaveData::ReadBody, &DropSaveData::WriteBody},
      {"ho_normal", &HOSaveData::Create, &HOSaveData::ReadBody, &HOSaveData::WriteBody},
      {"ho_extgroups", &HOSaveData::Create, &HOSaveData::ReadBody, &HOSaveData::WriteBody},
      {"ho_pair", &HOSaveData::Create, &HOSaveData::ReadBody, &HOSaveData::WriteBody},
      {"ho_multipair", &HOSaveData::Create, &HOSaveData::ReadBody, &HOSaveData::WriteBody},
      {"ho_reverse", &HOSaveData::Create, &HOSaveData::ReadBody, &HOSaveData::WriteBody},
      {"ho_reverse_uiset", &HOSaveData::Create, &HOSaveData::ReadBody, &HOSaveData::WriteBody},
      {"ho_tabbed", &HOSaveData::Create, &HOSaveData::ReadBody, &HOSaveData::WriteBody},
      {"ho_slave", &HOSaveData::Create, &HOSaveData::ReadBody, &HOSaveData::WriteBody},
      {"ho_subset", &HOSubsetSaveData::Create, &HOSubsetSaveData::ReadBody, &HOSubsetSaveData::WriteBody},
      {"ho_sequence", &HOSequenceSaveData::Create, &HOSubsetSaveData::ReadBody, &HOSubsetSaveData::WriteBody},
      {"ho_inv", &HOInventorySaveData::Create, &HOInventorySaveData::ReadBody, &HOInventorySaveData::WriteBody},
      {"timer", &TimerSaveData::Create, &ReadIntegerBody, &WriteIntegerBody},
      {"traceline", &TracelineSaveData::Create, &ReadIntegerBody, &WriteIntegerBody},
      {"musicnotes", &HOMSequencerSaveData::Create, &ReadIntegerBody, &WriteIntegerBody},
      {"password", &HOMSequencerSaveData::Create, &ReadIntegerBody, &WriteIntegerBody},
      {"itemstates", &HOMSequencerSaveData::Create, &ReadIntegerBody, &WriteIntegerBody},
      {"untangle", &HOMLinksSaveData::Create, &ReadIntegerBody, &WriteIntegerBody},
      {"pictureswap", &HOMSwapSaveData::Create, &HOMSwapSaveData::ReadBody, &HOMSwapSaveData::WriteBody},
      {"partswap", &HOMSwapSaveData::Create, &HOMSwapSaveData::ReadBody, &HOMSwapSaveData::WriteBody},
  };
  for (const Kind& k : kKinds)
    if (util::EqualsNoCase(k.name, kind)) {
      RegisterWith(k.name, k.creator, k.reader, k.writer);
      return true;
    }
  return false;
}

}  // namespace hom
