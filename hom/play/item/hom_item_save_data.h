#pragma once
// hom::HOMItemSaveData: what the player did to the objects of the rooms,
// kept per profile so that it survives leaving a room and quitting. One
// record per changed item, under the room's name, "_" and the item's name:
// its flags, position, rotation, layer, cursor, state and a kind parameter.
// Items record themselves when one of these changes and apply their record
// at the end of Init. The profile writes and reads the records as one block
// (magic "ITS" and version 9).

#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "res/vfs.h"

namespace hom {

struct ItemSave {
  std::string key;
  std::string room;
  std::string cursor;
  std::string state;
  std::string param;
  math::Vec2 position;
  int32_t layer = -999;
  float rotation = 0.0f;
  bool active = false;
  bool visible = false;
  bool hint = false;
  bool sparkle = false;
  bool deleted = false;
  bool glowing = false;
};

class HOMItemSaveData {
 public:
  static constexpr uint32_t kMagic = 0x49545309;
  static constexpr uint32_t kMagicBase = 0x49545300;
  static constexpr uint32_t kVersion = 9;
  static constexpr uint32_t kFieldSize = 250;
  // The longest key, room and cursor, and the longest state and param.
  static constexpr size_t kMaxNameText = 249;
  static constexpr size_t kMaxShortText = 254;
  static constexpr int32_t kNoLayer = -999;
  static constexpr const char* kUnknownRoom = "UNKNOWN_ROOM";

  // The current profile's records, or a spare set that is never saved.
  static HOMItemSaveData* Instance();

  HOMItemSaveData() = default;
  virtual ~HOMItemSaveData() = default;
  HOMItemSaveData(const HOMItemSaveData&) = delete;
  HOMItemSaveData& operator=(const HOMItemSaveData&) = delete;

  virtual void ApplyToItem(HOMItem* item);
  virtual void NoteItem(HOMItem* item);
  // which 6 cursor, 7 state, 8 param.
  virtual void SetText(HOMItem* item, int32_t which, const std::string& text);
  // which 0..5: active, visible, hint, sparkle, deleted, glowing.
  virtual void SetFlag(HOMItem* item, int32_t which, int32_t value);
  virtual void SetFlagBool(HOMItem* item, int32_t which, int32_t value) { SetFlag(item, which, value > 0 ? 1 : 0); }
  virtual void ForgetItem(HOMItem* item);
  virtual bool Write(util::AbstractFile& file);
  virtual bool Read(vfs::FileBuffer& buffer);
  virtual void ForgetRoom(const std::string& roomName);

  void Clear() { records_.DeleteAll(); }
  ItemSave* FindRecord(const std::string& roomName, const std::string& itemName) const;
  const num::NamedSet<ItemSave*>& GetRecords() const { return records_; }

  // 2 while the quiet setters run: nothing is recorded or applied.
  int32_t RecordingMode = 0;

 private:
  // Makes or finds the item's record; null (with a log line) when its key or
  // room does not fit the block.
  ItemSave* RecordOf(HOMItem* item);
  bool Records(const HOMItem* item) const;
  void SaveAfterChange() const;

  num::NamedSet<ItemSave*> records_{true, true, false};
};

// Copies a record into the item (the item's own half of applying).
void ApplySaveRecord(HOMItem* item, const ItemSave& record);

}  // namespace hom
