#pragma once
// hom::HOMMinigameSaveData: where an unfinished minigame keeps its state so
// that it resumes where the player left it, also after a restart. A save
// type, one per minigame kind that can resume, names a record class through
// a creator and a body reader and writer; a record (hom::AbstractMinigameSave)
// takes the state out of a live minigame and puts it back. The records of all
// seven profile slots travel as one byte stream in the store's global record,
// right behind the keywords:
//
//   magic 0x484D4701, a signed record count, then per record: the type name
//   and the minigame name (250-byte fields, each with its zero byte), the
//   profile slot, and the body in a 'CHNK' chunk closed by the end tag
//   0x454F4301. A reader also takes a record whose body follows the slot
//   without a chunk head; then a record of an unknown type cannot be skipped.
//
// The record classes read a live minigame and so are made with the minigame
// kinds above this layer; they register here by kind name at start-up.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "core/named_set.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_types.h"
#include "res/vfs.h"

namespace hom {

struct MinigameInfo;
class AbstractMinigameSave;

class HOMMinigameSaveData {
 public:
  static constexpr uint32_t kMagic = 0x484D4701;
  static constexpr uint32_t kEndTag = 0x454F4301;
  static constexpr uint32_t kNameField = 250;
  // The longest name a field holds: its zero byte needs the last place.
  static constexpr size_t kMaxName = kNameField - 1;

  using BodyReader = bool (*)(vfs::FileBuffer& buffer, AbstractMinigameSave* record);
  using BodyWriter = bool (*)(util::AbstractFile& file, AbstractMinigameSave* record);
  struct MINIGAME_SAVE;
  using Creator = AbstractMinigameSave* (*)(MINIGAME_SAVE* type, BodyReader reader, BodyWriter writer);

  struct MINIGAME_SAVE {
    std::string name;
    Creator creator = nullptr;
    BodyReader reader = nullptr;
    BodyWriter writer = nullptr;
  };

  static HOMMinigameSaveData& Instance();

  HOMMinigameSaveData() = default;
  HOMMinigameSaveData(const HOMMinigameSaveData&) = delete;
  HOMMinigameSaveData& operator=(const HOMMinigameSaveData&) = delete;

  MINIGAME_SAVE* RegisterType(const std::string& name, Creator creator, BodyReader reader, BodyWriter writer,
                              bool replace);
  MINIGAME_SAVE* FindType(std::string_view name) const { return types_.Find(name); }
  int TypeCount() const { return types_.Count(); }

  // The minigame's record for the store's current profile slot, made empty
  // on first demand; null without a store, without a save type for the
  // minigame's kind, or when a name does not fit its field.
  AbstractMinigameSave* GetRecord(const MinigameInfo* minigame);
  bool IsSaveable(const MinigameInfo* minigame) const;
  // For the current profile slot: deletes the record (remove) or marks it
  // empty so that it is neither applied nor written.
  void DiscardRecord(const MinigameInfo* minigame, bool remove);

  bool WriteStream(util::AbstractFile& file);
  bool ReadStream(vfs::FileBuffer& buffer);
  void ClearAll() { records_.DeleteAll(); }
  // Deletes the slot's records; with shift, later slots move down by one.
  void RemoveProfile(int slot, bool shift);

  const num::NamedSet<AbstractMinigameSave*>& GetRecords() const { return records_; }
  AbstractMinigameSave* FindRecord(std::string_view key) const { return records_.Find(key); }
  // Takes a record under its key; false (and the record deleted) when the
  // key is there already.
  bool AddRecord(AbstractMinigameSave* record);
  // Forgets every save type too (tests and shut-down).
  void Reset();

  // The 250-byte name fields every body uses. The writer refuses a name that
  // leaves no room for its zero byte; the reader fails on a field without
  // one, and with fewer than 250 bytes left (moving to the end).
  static bool WriteName(util::AbstractFile& file, const std::string& name);
  static bool ReadName(vfs::FileBuffer& buffer, std::string& name);
  // A count read from a stream: false (moving to the end) when it is
  // negative or more entries of entrySize bytes than remain.
  static bool ReadCount(vfs::FileBuffer& buffer, int32_t& count, uint32_t entrySize);
  // A flag byte: 1 to 127 read as true.
  static bool ReadFlag(vfs::FileBuffer& buffer, bool& flag);

 private:
  num::NamedSet<MINIGAME_SAVE*> types_{true, true, false};
  num::NamedSet<AbstractMinigameSave*> records_{true, true, false};
};

class AbstractMinigameSave {
 public:
  AbstractMinigameSave(HOMMinigameSaveData::MINIGAME_SAVE* type, HOMMinigameSaveData::BodyReader reader,
                       HOMMinigameSaveData::BodyWriter writer);
  virtual ~AbstractMinigameSave() = default;
  AbstractMinigameSave(const AbstractMinigameSave&) = delete;
  AbstractMinigameSave& operator=(const AbstractMinigameSave&) = delete;

  virtual bool ApplyTo(HOMMinigameBase* minigame) = 0;
  virtual bool CaptureFrom(HOMMinigameBase* minigame) = 0;

  // type + "_" + minigame + "_" + (slot + 1).
  std::string GetKey() const;

  std::string TypeName;
  std::string MinigameName;
  int32_t ProfileSlot = -1;
  bool Empty = false;
  HOMMinigameSaveData::BodyReader Reader = nullptr;
  HOMMinigameSaveData::BodyWriter Writer = nullptr;
};

// The registry as the store's minigame block: the whole stream in the global
// record; a profile's own chunk sequence carries nothing of it.
class HOMMinigameSaveBlock : public HOMSaveBlock {
 public:
  bool SaveAll(util::AbstractFile& file) override { return HOMMinigameSaveData::Instance().WriteStream(file); }
  bool LoadAll(vfs::FileBuffer& buffer) override { return HOMMinigameSaveData::Instance().ReadStream(buffer); }
  bool SaveSlot(util::AbstractFile&, int) override { return true; }
  bool LoadSlot(vfs::FileBuffer&, int) override { return true; }
  void ClearSlot(int slot) override { HOMMinigameSaveData::Instance().RemoveProfile(slot, false); }
  void RemoveSlot(int slot) override { HOMMinigameSaveData::Instance().RemoveProfile(slot, true); }
  void ClearAll() override { HOMMinigameSaveData::Instance().ClearAll(); }
};

}  // namespace hom
