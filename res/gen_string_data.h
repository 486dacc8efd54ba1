#pragma once
// Saved text per profile: for each of the 7 profile slots of the record
// store, named sets of named entries, each entry holding a value string and a
// short list of data strings (which page of a guide was open, the words typed
// into a panel). Features use the sets of the current profile.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "core/named_set.h"
#include "res/vfs.h"

class GenStringData {
 public:
  struct StringData {
    std::string name;
    std::string value;
    std::vector<std::string> data;
  };
  struct StringDataSet {
    std::string name;
    num::NamedSet<StringData*> entries;
  };
  using SlotSets = num::NamedSet<StringDataSet*>;

  static constexpr int kSlots = 7;
  // On disk the bytes 0, 'd', 's', 'g'.
  static constexpr uint32_t kTag = 0x67736400;
  static constexpr uint32_t kEndCode = 0x0466C880;
  // A saved entry holds at most this many data strings.
  static constexpr size_t kMaxData = 10;

  GenStringData();
  ~GenStringData();
  GenStringData(const GenStringData&) = delete;
  GenStringData& operator=(const GenStringData&) = delete;

  // In the active slot: nothing when a name is empty or there is no active
  // slot. The set is made when missing. A non-empty value creates or updates
  // the entry with the data strings (the first 10 are kept); an empty value
  // removes it.
  void SetString(std::string_view set, std::string_view entry, std::string_view value,
                 std::span<const std::string> data = {});
  // False when the set or entry is absent. Otherwise copies the value and,
  // when data and count are given, up to *count data strings (*count becomes
  // the number copied). consume 0 then removes the whole set, 1 the entry,
  // any other value keeps both.
  bool GetString(std::string_view set, std::string_view entry, std::string& value, std::string* data, int* count,
                 int consume);
  StringDataSet* FindSet(std::string_view set);

  void ClearSlot(int slot);
  void ClearAll();
  // Empties a slot and moves the later slots down by one; the last becomes empty.
  void RemoveSlot(int slot);

  // The global block of all 7 slots (flat save form only).
  bool Load(vfs::FileBuffer& buffer);
  bool Save(util::AbstractFile& file);
  // The local block of one slot (chunked save form only).
  bool LoadLocal(vfs::FileBuffer& buffer, int slot);
  bool SaveLocal(util::AbstractFile& file, int slot);

  SlotSets& Slot(int slot) { return *sets_[slot]; }

 private:
  // The slot being read, else the record store's current profile; -1 for none.
  int ActiveSlot() const;
  bool ReadSlot(vfs::FileBuffer& buffer, int slot);
  bool ReadSlotSets(vfs::FileBuffer& buffer);
  bool WriteSlot(util::AbstractFile& file, int slot);

  std::array<std::unique_ptr<SlotSets>, kSlots> sets_;
  int forcedSlot_ = -1;
};
