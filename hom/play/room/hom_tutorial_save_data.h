#pragma once
// hom::HOMTutorialSaveData: where a running tutorial was, per profile slot
// and per in-game state, so that after a reload the tutorial picks up at the
// event it had reached and the state's tutorial trigger is set up again.
//
// A record is 512 bytes on disk, written and read field by field: the
// state's name and the event's name (250-byte fields, each with its zero
// byte), the trigger flag and two reserved words. Two forms travel in the
// record store:
//
//   flat (global record): magic 0x484D4702, slot count 7, one record per
//     slot (the slot's first, or 512 zero bytes), end tag 0x454F4302;
//   chunked (one profile's chunk): magic 0x484D4703, a count byte, the
//     slot's records in insertion order, end tag 0x454F4302. A reader takes
//     the versions 0 to 3 of the magic; below 3 there is no count byte and
//     exactly one record follows.
//
// The store decides which form is written and read; the readers fail on a
// name field without its zero byte instead of reading past it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "core/named_set.h"
#include "dialog/tutorial.h"
#include "hom/core/hom_game_rms.h"
#include "res/vfs.h"

namespace hom {

struct TutorialSaveInfo {
  static constexpr uint32_t kSize = 512;
  static constexpr uint32_t kNameField = 250;
  // The longest name a field holds: its zero byte needs the last place.
  static constexpr size_t kMaxName = kNameField - 1;

  void Clear();
  // False (nothing written) for a name that does not fit its field.
  bool Write(util::AbstractFile& file) const;
  // False on a short block (moving to the end) or a name field without its
  // zero byte.
  bool Read(vfs::FileBuffer& buffer);

  std::string StateName;
  std::string EventName;
  int32_t Trigger = 0;
  int32_t Reserved1 = 0;
  int32_t Reserved2 = 0;
};

class HOMTutorialSaveData : public tutorial::TutorialSaveData {
 public:
  static constexpr int kSlots = 7;
  static constexpr uint32_t kMagicFlat = 0x484D4702;
  // The chunked form's magic without its version byte, and its newest version.
  static constexpr uint32_t kMagicChunked = 0x484D4700;
  static constexpr uint32_t kChunkedVersion = 3;
  static constexpr uint32_t kEndTag = 0x454F4302;

  using RecordSet = num::NamedSet<TutorialSaveInfo*>;

  static HOMTutorialSaveData& Instance();

  HOMTutorialSaveData();
  ~HOMTutorialSaveData() override;
  HOMTutorialSaveData(const HOMTutorialSaveData&) = delete;
  HOMTutorialSaveData& operator=(const HOMTutorialSaveData&) = delete;

  // A slot's records, or null outside 0 to 6.
  RecordSet* GetSet(int slot) const;
  // The store's current slot's records; null without a store or outside 0 to 6.
  RecordSet* GetCurrentSet() const;

  // The running state of a state's tutorial in the current slot: running
  // keeps (or makes) the state's record with the event's name and trigger
  // flag, not running deletes it. Nothing without a current set or for an
  // empty state name; a name too long for its field is refused with a line.
  void SetEventState(std::string_view stateName, std::string_view eventName, bool triggerHeld, bool running);
  // The runner's state: running keeps the record with the runner's current
  // step and whether its state's trigger still waits; not running drops it.
  void SetEventState(std::string_view stateName, const tutorial::Tutorial* runner, bool running);
  // The runner reached a step (or its end, with none): the record stays
  // while there is a step or the state's trigger still waits.
  void SaveEvent(tutorial::Tutorial* runner, tutorial::TutorialEvent* event) override;
  // The current slot's record of the state, or null (also for an empty name).
  TutorialSaveInfo* GetSavedState(std::string_view stateName) const;

  void ClearProfile(int slot);
  // Deletes the slot's records; later slots move down by one, slot 6 ends empty.
  void DeleteProfile(int slot);
  void ClearAll();

  bool WriteAll(util::AbstractFile& file) const;
  bool ReadAll(vfs::FileBuffer& buffer);
  bool WriteProfile(util::AbstractFile& file, int slot) const;
  bool ReadProfile(vfs::FileBuffer& buffer, int slot);

 private:
  // Takes the record into the slot's set; an empty or repeated state name
  // deletes it.
  static void Add(RecordSet& set, TutorialSaveInfo* record);

  std::array<std::unique_ptr<RecordSet>, kSlots> sets_;
};

// The tutorial records as the store's tutorial block.
class HOMTutorialSaveBlock : public HOMSaveBlock {
 public:
  static HOMTutorialSaveBlock& Instance();
  bool SaveAll(util::AbstractFile& file) override { return HOMTutorialSaveData::Instance().WriteAll(file); }
  bool LoadAll(vfs::FileBuffer& buffer) override { return HOMTutorialSaveData::Instance().ReadAll(buffer); }
  bool SaveSlot(util::AbstractFile& file, int slot) override {
    return HOMTutorialSaveData::Instance().WriteProfile(file, slot);
  }
  bool LoadSlot(vfs::FileBuffer& buffer, int slot) override {
    return HOMTutorialSaveData::Instance().ReadProfile(buffer, slot);
  }
  void ClearSlot(int slot) override { HOMTutorialSaveData::Instance().ClearProfile(slot); }
  void RemoveSlot(int slot) override { HOMTutorialSaveData::Instance().DeleteProfile(slot); }
  // Only a record written before the block existed asks for this (a store
  // reset leaves the records to the profile hooks, slot by slot).
  void ClearAll() override { HOMTutorialSaveData::Instance().ClearAll(); }
};

}  // namespace hom
