/*
 * Turns the state of unfinished minigames into a byte stream and back, and holds the records in
 * memory in between. Two name-keyed sets carry it: save types, which must be registered before
 * GetRecord or ReadStream can make a record, and records, keyed by type, minigame and profile
 * slot. WriteStream and ReadStream mirror each other field by field, so a change to one needs the
 * same change in the other. Since the slot is part of the key, RemoveProfile takes records out and
 * enters them anew when slots move.
 */
#include "hom/play/room/hom_minigame_save_data.h"

#include <cstring>
#include <vector>

#include "base/log.h"
#include "hom/data/minigame_data.h"
#include "res/chunk.h"

namespace hom {

namespace {

// The slot is widened to 64 bits before the one is added, so the largest int32_t does not
// overflow. Slot 0 of type "A" and minigame "B" gives "A_B_1"; the -1 that CurrentSlot returns
// without a store gives "A_B_0".
std::string KeyOf(const std::string& type, const std::string& minigame, int32_t slot) {
  return type + "_" + minigame + "_" + std::to_string(static_cast<int64_t>(slot) + 1);
}

int32_t CurrentSlot() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store ? store->GetCurrentIndex() : -1;
}

}  // namespace

// ------------------------------------------------------------------ record

AbstractMinigameSave::AbstractMinigameSave(HOMMinigameSaveData::MINIGAME_SAVE* type,
                                           HOMMinigameSaveData::BodyReader reader,
                                           HOMMinigameSaveData::BodyWriter writer)
    : TypeName(type ? type->name : std::string()), Reader(reader), Writer(writer) {}

std::string AbstractMinigameSave::GetKey() const { return KeyOf(TypeName, MinigameName, ProfileSlot); }

// ---------------------------------------------------------------- registry

HOMMinigameSaveData& HOMMinigameSaveData::Instance() {
  static HOMMinigameSaveData instance;
  return instance;
}

HOMMinigameSaveData::MINIGAME_SAVE* HOMMinigameSaveData::RegisterType(const std::string& name, Creator creator,
                                                                      BodyReader reader, BodyWriter writer,
                                                                      bool replace) {
  if (MINIGAME_SAVE* type = types_.Find(name)) {
    if (replace) {
      // Only the functions change and the pointer stays the same, so a caller that holds it sees
      // the new ones. Records made earlier are not touched here.
      type->creator = creator;
      type->reader = reader;
      type->writer = writer;
    }
    return type;
  }
  auto* type = new MINIGAME_SAVE{name, creator, reader, writer};
  if (!types_.Insert(name, type)) {
    delete type;
    return nullptr;
  }
  return type;
}

AbstractMinigameSave* HOMMinigameSaveData::GetRecord(const MinigameInfo* minigame) {
  if (!minigame || !HOMGameRMS::Instance()) return nullptr;
  const int32_t slot = CurrentSlot();
  const std::string key = KeyOf(minigame->type, minigame->name, slot);
  if (AbstractMinigameSave* record = records_.Find(key)) return record;
  MINIGAME_SAVE* type = types_.Find(minigame->type);
  if (!type || !type->creator) return nullptr;
  // A record whose names cannot go into the stream would be lost at the
  // next save: the minigame runs without one.
  if (minigame->name.size() > kMaxName || type->name.size() > kMaxName) {
    LOG(MSG_BADDATA) << "Minigame " << minigame->name << " has a name too long to save its state!!";
    return nullptr;
  }
  AbstractMinigameSave* record = type->creator(type, type->reader, type->writer);
  if (!record) return nullptr;
  record->MinigameName = minigame->name;
  record->ProfileSlot = slot;
  // WriteStream skips a record while it is empty, so one that was asked for but not filled leaves
  // no trace in the stream.
  record->Empty = true;
  if (!records_.Insert(key, record)) {
    delete record;
    return nullptr;
  }
  return record;
}

bool HOMMinigameSaveData::IsSaveable(const MinigameInfo* minigame) const {
  return minigame && types_.Contains(minigame->type);
}

void HOMMinigameSaveData::DiscardRecord(const MinigameInfo* minigame, bool remove) {
  if (!minigame) return;
  const std::string key = KeyOf(minigame->type, minigame->name, CurrentSlot());
  if (remove) {
    records_.Remove(key, true);
  } else if (AbstractMinigameSave* record = records_.Find(key)) {
    record->Empty = true;
  }
}

// Owns the record from the call on, whatever the result: after false the caller's pointer is dead.
// Names and slot must be set before, because the key is built from them here.
bool HOMMinigameSaveData::AddRecord(AbstractMinigameSave* record) {
  if (!record) return false;
  const std::string key = record->GetKey();
  if (records_.Contains(key) || !records_.Insert(key, record)) {
    delete record;
    return false;
  }
  return true;
}

void HOMMinigameSaveData::Reset() {
  records_.DeleteAll();
  types_.DeleteAll();
}

// ------------------------------------------------------------------ fields

bool HOMMinigameSaveData::WriteName(util::AbstractFile& file, const std::string& name) {
  if (name.size() > kMaxName) {
    LOG(MSG_ERROR) << "Minigame save data cannot store the name " << name.substr(0, 32) << "... of " << name.size()
                   << " bytes!!";
    return false;
  }
  char field[kNameField] = {};
  std::memcpy(field, name.data(), name.size());
  return file.Write(field, sizeof(field));
}

bool HOMMinigameSaveData::ReadName(vfs::FileBuffer& buffer, std::string& name) {
  if (res::BytesLeft(buffer) < kNameField) {
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  char field[kNameField];
  buffer.Read(field, sizeof(field));
  const void* zero = std::memchr(field, 0, sizeof(field));
  // A field without a zero byte fails with its 250 bytes consumed and name left as it was.
  if (!zero) return false;
  name.assign(field, static_cast<const char*>(zero) - field);
  return true;
}

bool HOMMinigameSaveData::ReadCount(vfs::FileBuffer& buffer, int32_t& count, uint32_t entrySize) {
  if (!res::ReadI32(buffer, count)) return false;
  // The product is taken in 64 bits: 1073741824 entries of 4 bytes are 4294967296, which would
  // wrap to 0 in 32 bits and pass the test.
  if (count < 0 || static_cast<uint64_t>(count) * entrySize > res::BytesLeft(buffer)) {
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  return true;
}

bool HOMMinigameSaveData::ReadFlag(vfs::FileBuffer& buffer, bool& flag) {
  uint8_t byte = 0;
  if (!res::ReadU8(buffer, byte)) return false;
  flag = byte >= 1 && byte <= 127;
  return true;
}

// ------------------------------------------------------------------ stream

bool HOMMinigameSaveData::WriteStream(util::AbstractFile& file) {
  // Without types not even the magic is written; ReadStream likewise takes nothing from the buffer
  // in that case.
  if (types_.IsEmpty()) return true;
  std::vector<AbstractMinigameSave*> written;
  for (AbstractMinigameSave* record : records_)
    if (record->Writer && !record->Empty) written.push_back(record);
  if (!res::WriteU32(file, kMagic) || !res::WriteI32(file, static_cast<int32_t>(written.size()))) return false;
  for (AbstractMinigameSave* record : written) {
    ChunkWriter chunk(file);
    // The end tag goes inside the chunk, so the chunk's length covers it and a reader that skips
    // the body lands on the next record's type name.
    if (!WriteName(file, record->TypeName) || !WriteName(file, record->MinigameName) ||
        !res::WriteI32(file, record->ProfileSlot) || !chunk.Begin() || !record->Writer(file, record) ||
        !res::WriteU32(file, kEndTag) || !chunk.End())
      return false;
  }
  return true;
}

bool HOMMinigameSaveData::ReadStream(vfs::FileBuffer& buffer) {
  // Old records go before anything is checked: a failed read leaves the records added up to the
  // failure, not the former state.
  records_.DeleteAll();
  if (types_.IsEmpty()) return true;
  uint32_t magic = 0;
  if (!res::ReadU32(buffer, magic) || magic != kMagic) return false;
  int32_t count = 0;
  if (!res::ReadI32(buffer, count)) return false;
  // Nothing is made ahead from the count: each record is checked as it is
  // read, so a huge count only fails where the bytes run out.
  for (int32_t i = 0; i < count; ++i) {
    std::string typeName;
    std::string minigameName;
    int32_t slot = -1;
    if (!ReadName(buffer, typeName) || !ReadName(buffer, minigameName) || !res::ReadI32(buffer, slot)) return false;
    ChunkReader chunk(buffer);
    const int head = chunk.Next();
    if (head < 0) return false;
    MINIGAME_SAVE* type = types_.Find(typeName);
    AbstractMinigameSave* record = type && type->creator ? type->creator(type, type->reader, type->writer) : nullptr;
    if (!record) {
      if (head != 1) return false;
      // Past the end tag; a chunk longer than the stream ends it there.
      const uint64_t end = static_cast<uint64_t>(chunk.GetStart()) + chunk.GetLength();
      if (end > buffer.GetSize()) {
        buffer.SetPosition(buffer.GetSize());
        return false;
      }
      buffer.SetPosition(static_cast<uint32_t>(end));
      continue;
    }
    record->MinigameName = minigameName;
    record->ProfileSlot = slot;
    record->Empty = false;
    if (!record->Reader || !record->Reader(buffer, record)) {
      delete record;
      return false;
    }
    // The result is not needed: for a key already read the first record stays and this one is
    // deleted, so it must not be touched below.
    AddRecord(record);
    uint32_t endTag = 0;
    if (!res::ReadU32(buffer, endTag) || endTag != kEndTag) return false;
  }
  return true;
}

void HOMMinigameSaveData::RemoveProfile(int slot, bool shift) {
  if (types_.IsEmpty()) return;
  std::vector<AbstractMinigameSave*> all;
  for (AbstractMinigameSave* record : records_) all.push_back(record);
  // Keys are rebuilt from the slot, so the records leave the set, undeleted, while their old slot
  // still stands.
  for (AbstractMinigameSave* record : all) records_.Remove(record->GetKey(), false);
  records_.DeleteAll();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    AbstractMinigameSave* record = *it;
    if (record->ProfileSlot == slot) {
      delete record;
      continue;
    }
    // With slot 2 removed and shift set, a record of slot 3 under "A_B_4" becomes slot 2 under
    // "A_B_3". The two cannot clash, as slot 2's own records do not go back into the set.
    if (shift && record->ProfileSlot > slot) --record->ProfileSlot;
    AddRecord(record);
  }
}

}  // namespace hom
