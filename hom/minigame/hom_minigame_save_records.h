#pragma once
// The saved-state records of the framework's minigame families, each made by
// a creator registered with the minigame save registry under its kind names:
// the hidden-object list, subset and inventory kinds, the swap puzzles, the
// untangle links, the sequencers, the trace line, the timer and the colour
// drop. Each takes the state out of a live minigame (CaptureFrom), writes
// and reads it as a record body, and puts it back into a minigame being set
// up (ApplyTo); a failed apply makes the minigame start fresh.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/play/room/hom_minigame_save_data.h"

namespace hom {

using MinigameSaveType = HOMMinigameSaveData::MINIGAME_SAVE;
using MinigameBodyReader = HOMMinigameSaveData::BodyReader;
using MinigameBodyWriter = HOMMinigameSaveData::BodyWriter;

// ---- hidden object

class HOSaveData : public AbstractMinigameSave {
 public:
  static constexpr uint32_t kTag = 0xF0000001;
  static constexpr uint32_t kTagMask = 0xF0000000;
  static constexpr uint32_t kVersion = 1;

  struct PickedItem {
    std::string name;
    bool found = false;
    bool detached = false;
    bool operator==(const PickedItem&) const = default;
  };
  struct GroupEntry {
    std::string name;
    int32_t found = 0;
    int32_t required = 0;
    int32_t available = 0;
    std::vector<std::string> items;
    std::vector<std::string> foundRecords;
    std::vector<std::string> names;
    bool operator==(const GroupEntry&) const = default;
  };

  using AbstractMinigameSave::AbstractMinigameSave;
  static AbstractMinigameSave* Create(MinigameSaveType* type, MinigameBodyReader reader, MinigameBodyWriter writer);
  // The list kinds; "ho_slave" only with the slave switch on.
  static void RegisterTypes(bool slave);
  static bool WriteBody(util::AbstractFile& file, AbstractMinigameSave* record);
  static bool ReadBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record);

  bool ApplyTo(HOMMinigameBase* minigame) override;
  bool CaptureFrom(HOMMinigameBase* minigame) override;

  std::vector<PickedItem> PickedItems;
  std::vector<GroupEntry> Groups;
  int32_t Counters[4] = {};
  // The body version read last (writers always write the current one).
  uint32_t Version = kVersion;
};

class HOSubsetSaveData : public HOSaveData {
 public:
  struct SubsetRef {
    std::string name;
    bool group = false;
    bool second = false;
    bool operator==(const SubsetRef&) const = default;
  };

  using HOSaveData::HOSaveData;
  static AbstractMinigameSave* Create(MinigameSaveType* type, MinigameBodyReader reader, MinigameBodyWriter writer);
  static void RegisterType();
  static bool WriteBody(util::AbstractFile& file, AbstractMinigameSave* record);
  static bool ReadBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record);

  bool ApplyTo(HOMMinigameBase* minigame) override;
  bool CaptureFrom(HOMMinigameBase* minigame) override;

  std::vector<SubsetRef> References;
};

}  // namespace hom

class HOSequenceSaveData : public hom::HOSubsetSaveData {
 public:
  using hom::HOSubsetSaveData::HOSubsetSaveData;
  static hom::AbstractMinigameSave* Create(hom::MinigameSaveType* type, hom::MinigameBodyReader reader,
                                           hom::MinigameBodyWriter writer);
  static void RegisterType();
};

namespace hom {

class HOInventorySaveData : public HOSaveData {
 public:
  using HOSaveData::HOSaveData;
  static AbstractMinigameSave* Create(MinigameSaveType* type, MinigameBodyReader reader, MinigameBodyWriter writer);
  static void RegisterType();
  static bool WriteBody(util::AbstractFile& file, AbstractMinigameSave* record);
  static bool ReadBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record);

  bool ApplyTo(HOMMinigameBase* minigame) override;
  bool CaptureFrom(HOMMinigameBase* minigame) override;

  std::vector<std::string> ItemNames;
};

// ---- the other families

class HOMSwapSaveData : public AbstractMinigameSave {
 public:
  // The name field, two bytes that keep the numbers on 4-byte boundaries,
  // then seven numbers.
  static constexpr uint32_t kPieceSize = 280;
  struct PieceEntry {
    std::string item;
    math::Vec2 position;
    int32_t node = 0;
    int32_t waypoint = -1;
    float angle = 0.0f;
    int32_t rotation = 0;
    int32_t home = 0;
  };

  using AbstractMinigameSave::AbstractMinigameSave;
  static AbstractMinigameSave* Create(MinigameSaveType* type, MinigameBodyReader reader, MinigameBodyWriter writer);
  static void RegisterTypes();
  static bool WriteBody(util::AbstractFile& file, AbstractMinigameSave* record);
  static bool ReadBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record);

  bool ApplyTo(HOMMinigameBase* minigame) override;
  bool CaptureFrom(HOMMinigameBase* minigame) override;

  std::vector<PieceEntry> Pieces;
};

// The body of the one-integer records.
bool WriteIntegerBody(util::AbstractFile& file, AbstractMinigameSave* record);
bool ReadIntegerBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record);

// A record that keeps one integer: a round or line index.
class HOMIntegerSaveData : public AbstractMinigameSave {
 public:
  using AbstractMinigameSave::AbstractMinigameSave;
  int32_t Value = 0;
};

class HOMLinksSaveData : public HOMIntegerSaveData {
 public:
  using HOMIntegerSaveData::HOMIntegerSaveData;
  static AbstractMinigameSave* Create(MinigameSaveType* type, MinigameBodyReader reader, MinigameBodyWriter writer);
  static void RegisterType();
  bool ApplyTo(HOMMinigameBase* minigame) override;
  bool CaptureFrom(HOMMinigameBase* minigame) override;
};

class HOMSequencerSaveData : public HOMIntegerSaveData {
 public:
  using HOMIntegerSaveData::HOMIntegerSaveData;
  static AbstractMinigameSave* Create(MinigameSaveType* type, MinigameBodyReader reader, MinigameBodyWriter writer);
  static void RegisterTypes();
  bool ApplyTo(HOMMinigameBase* minigame) override;
  bool CaptureFrom(HOMMinigameBase* minigame) override;
};

// The trace line and the timer keep their current index and run their round
// set-up again after it is set.
class TracelineSaveData : public HOMIntegerSaveData {
 public:
  using HOMIntegerSaveData::HOMIntegerSaveData;
  static AbstractMinigameSave* Create(MinigameSaveType* type, MinigameBodyReader reader, MinigameBodyWriter writer);
  static void RegisterType();
  bool ApplyTo(HOMMinigameBase* minigame) override;
  bool CaptureFrom(HOMMinigameBase* minigame) override;
};

class TimerSaveData : public HOMIntegerSaveData {
 public:
  using HOMIntegerSaveData::HOMIntegerSaveData;
  static AbstractMinigameSave* Create(MinigameSaveType* type, MinigameBodyReader reader, MinigameBodyWriter writer);
  static void RegisterType();
  bool ApplyTo(HOMMinigameBase* minigame) override;
  bool CaptureFrom(HOMMinigameBase* minigame) override;
};

class DropSaveData : public AbstractMinigameSave {
 public:
  static constexpr uint32_t kEntrySize = 500;
  struct DropEntry {
    std::string item;
    std::string colour;
    bool operator==(const DropEntry&) const = default;
  };

  using AbstractMinigameSave::AbstractMinigameSave;
  static AbstractMinigameSave* Create(MinigameSaveType* type, MinigameBodyReader reader, MinigameBodyWriter writer);
  static void RegisterType();
  static bool WriteBody(util::AbstractFile& file, AbstractMinigameSave* record);
  static bool ReadBody(vfs::FileBuffer& buffer, AbstractMinigameSave* record);

  bool ApplyTo(HOMMinigameBase* minigame) override;
  bool CaptureFrom(HOMMinigameBase* minigame) override;

  std::vector<DropEntry> Entries;
};

// Registers the record class of a save kind by its name (the policy object's
// start-up stage asks for each kind its switches allow); false for a name no
// class serves.
bool RegisterMinigameSaveKind(const std::string& kind);

}  // namespace hom
