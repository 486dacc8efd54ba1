// The inventory's saved form inside the profile record: the byte form
// (tag, entry count, fixed 262-byte records) or the Lua form (tag, then a
// Lua text block holding the table "Inventory"). A save is outside input:
// counts are checked against the bytes left before anything is made of
// them, names are read within their fields, and the Lua text runs without
// any library and under a budget.

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/item_data.h"
#include "hom/progress/hom_inventory.h"
#include "res/chunk.h"
#include "res/lua_save.h"

namespace hom {

namespace {

// An empty name, an item table that is not there and an unknown name all give null, and both
// readers take null as "leave this entry out", not as a failed load.
const ItemInfo* FindSavedItem(std::string_view name) {
  if (name.empty()) return nullptr;
  ItemData* items = ItemData::Instance();
  return items ? items->Find(name) : nullptr;
}

// Whether the entry lies inside the container, at any depth (a bounded walk).
bool Within(const InventoryEntry* entry, const InventoryEntry* container, size_t limit) {
  // The walk begins at the entry itself, so an entry counts as lying inside itself. With A in B
  // and B in C, Within(A, C, 3) visits A, B, C and returns true. The limit ends the walk even if
  // the links form a ring.
  for (const InventoryEntry* at = entry; at && limit > 0; at = at->container, --limit)
    if (at == container) return true;
  return false;
}

}  // namespace

bool HOMInventory::Write(util::AbstractFile& file) {
  // An inventory with a parent writes nothing and still reports success, so the caller's save goes
  // on.
  if (parent_) return true;
  RestoreTemporary();
  // A save that was read in the Lua form is written back in that form, even when writeAsLua_ is
  // off.
  if (writeAsLua_ || readAsLua_) return WriteLuaForm(file);
  return WriteBytes(file);
}

// Writes name field, count, use count and static flag, in the order ReadBytes takes them. The
// container link has no place in this form and is lost in it.
bool HOMInventory::WriteBytes(util::AbstractFile& file) {
  if (!res::WriteU32(file, kByteTag) || !res::WriteI32(file, GetEntryCount())) return false;
  for (const InventoryEntry* entry : entries_) {
    // No entry is skipped, because the count already stands ahead of the records. The conditional
    // makes a temporary string, which the const reference keeps alive to the end of the loop body.
    const std::string& name = entry->item ? entry->item->name : std::string(kUnknownItem);
    if (!HOMProfileData::WriteField(file, name) || !res::WriteI32(file, entry->count) ||
        !res::WriteI32(file, entry->useCount) || !res::WriteI32(file, entry->isStatic ? 1 : 0))
      return false;
  }
  return true;
}

bool HOMInventory::WriteTable(WriteLua& writer) {
  writer.BeginTable(ChunkName());
  for (InventoryEntry* entry : entries_) {
    if (!entry->item) continue;
    writer.BeginTable(std::string_view());
    writer.WriteString("Name", entry->item->name);
    // Zero and negative numbers are left out; ReadTable puts 0 in place of a missing key.
    if (entry->count > 0) writer.WriteInt("Count", entry->count);
    if (entry->useCount > 0) writer.WriteInt("UseCount", entry->useCount);
    if (entry->isStatic) writer.WriteInt("IsStatic", 1);
    // The link is saved as the container item's name, since pointers mean nothing after a load;
    // ReadTable looks the name up again.
    if (entry->container && entry->container->item) writer.WriteString("Container", entry->container->item->name);
    if (!WriteEntryExtra(entry, writer)) return false;
    writer.EndTable(true);
  }
  writer.EndTable(false);
  return true;
}

bool HOMInventory::WriteLuaForm(util::AbstractFile& file) {
  WriteLua writer;
  // The whole text is built in memory before the tag goes out, so a failure up to here leaves the
  // file untouched.
  if (!writer.OpenMemory() || !WriteTable(writer)) return false;
  auto* text = dynamic_cast<util::MemoryFile*>(writer.GetFile());
  if (!text) return false;
  return res::WriteU32(file, kLuaTag) && LuaSaveBlock::Write(file, *text);
}

bool HOMInventory::Read(vfs::FileBuffer& reader) {
  if (parent_ || mirroring_) return true;
  if (res::BytesLeft(reader) < 4) {
    reader.SetPosition(reader.GetSize());
    return false;
  }
  uint32_t tag = 0;
  res::ReadU32(reader, tag);
  // The mask drops the lowest byte of the tag, so tags that differ only there are taken as the
  // same form.
  if ((tag & 0xFFFFFF00u) == kLuaTag) {
    // Entries are cleared only once the form is known: an unknown tag returns false with the old
    // entries still in place.
    Clear(false);
    readAsLua_ = true;
    return ReadLuaForm(reader);
  }
  if ((tag & 0xFFFFFF00u) == kByteTagBase) {
    Clear(false);
    readAsLua_ = false;
    return ReadBytes(reader);
  }
  return false;
}

bool HOMInventory::ReadBytes(vfs::FileBuffer& reader) {
  int32_t count = 0;
  if (!res::ReadI32(reader, count)) return false;
  // The product is taken in 64 bits so that a huge count cannot wrap. Three records need 3 * 262 =
  // 786 bytes; with 785 left the count is refused.
  if (count < 0 || static_cast<uint64_t>(count) * kRecordSize > res::BytesLeft(reader)) {
    LOG(MSG_ERROR) << "Inventory record claims " << count << " entries, more than its " << res::BytesLeft(reader)
                   << " bytes hold!!";
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    char field[kNameSize];
    if (res::BytesLeft(reader) < kRecordSize) return false;
    reader.Read(field, kNameSize);
    const void* end = std::memchr(field, 0, sizeof field);
    if (!end) {
      LOG(MSG_ERROR) << "Inventory record " << i << " has a name without an end!!";
      return false;
    }
    int32_t entryCount = 0, uses = 0, isStatic = 0;
    if (!res::ReadI32(reader, entryCount) || !res::ReadI32(reader, uses) || !res::ReadI32(reader, isStatic))
      return false;
    const ItemInfo* item = FindSavedItem(std::string_view(field, static_cast<const char*>(end) - field));
    // The full record has been read by now, so skipping an unknown item leaves the reader at the
    // start of the next one.
    if (!item) continue;
    auto* entry = new InventoryEntry;
    entry->item = item;
    entry->count = entryCount;
    entry->useCount = uses;
    entry->isStatic = isStatic > 0;
    entries_.push_back(entry);
  }
  return true;
}

bool HOMInventory::ReadLuaForm(vfs::FileBuffer& reader) {
  LuaSaveBlock block;
  if (!block.Read(reader)) return false;
  script::LuaObject table;
  if (!block.GetTable(ChunkName(), table)) return false;
  return ReadTable(table);
}

bool HOMInventory::ReadTable(const script::LuaObject& table) {
  if (parent_ || mirroring_) return true;
  // Links wait here until all rows are read, because a row may name a container that comes later
  // in the table.
  std::vector<std::pair<InventoryEntry*, std::string>> containers;
  const int count = table.CountEntries();
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject row = table.GetByIndex(i);
    if (!row.IsTable()) continue;
    const std::string name = script::ReadString(row, "Name", {});
    const ItemInfo* item = FindSavedItem(name);
    if (!item) continue;
    auto* entry = new InventoryEntry;
    entry->item = item;
    entry->count = script::ReadInt(row, "Count", 0);
    entry->useCount = script::ReadInt(row, "UseCount", 0);
    entry->isStatic = script::ReadBool(row, "IsStatic", false);
    if (!ReadEntryExtra(entry, row)) {
      // The entry is not in entries_ yet, so nothing else would free it.
      delete entry;
      continue;
    }
    entries_.push_back(entry);
    std::string container = script::ReadString(row, "Container", {});
    if (!container.empty()) containers.emplace_back(entry, std::move(container));
  }
  for (auto& [entry, name] : containers) {
    // If A names B and B names A, the first link is made; for the second, the walk from A reaches
    // B and the link is refused. An unknown name leaves the entry outside any container.
    InventoryEntry* box = FindEntry(name);
    // A container never ends up inside what it holds.
    if (box && box->IsContainer() && !Within(box, entry, entries_.size())) entry->container = box;
  }
  return true;
}

}  // namespace hom
