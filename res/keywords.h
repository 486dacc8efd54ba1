#pragma once
// Keywords: named counters of game progress (a door flag set to 1, a coin
// count going up). One global set shared by all profiles and one local set
// per profile slot of the record store; each keyword has a signed counter and
// a flag byte. They are saved as a tagged block inside the record store.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "core/named_set.h"
#include "res/vfs.h"

class Keywords {
 public:
  struct KEYWORD_DATA {
    std::string name;
    int32_t value = 0;
    // Bit 0: kept by a partial clear.
    uint8_t flags = 0;
  };
  using KeywordSet = num::NamedSet<KEYWORD_DATA*>;

  static constexpr int kSlots = 7;
  // Tag 0x6B776400 + version: on disk the bytes version, 'd', 'w', 'k'.
  static constexpr uint32_t kTag = 0x6B776400;
  static constexpr uint32_t kVersion = 1;
  static constexpr uint32_t kEndCode = 0x075DB389;
  static constexpr uint32_t kNameSize = 250;
  static constexpr uint8_t kFlagKeep = 0x01;

  // With noNegative every counter is held at 0 or above, on write and on load.
  explicit Keywords(bool noNegative);
  ~Keywords();
  Keywords(const Keywords&) = delete;
  Keywords& operator=(const Keywords&) = delete;

  // Sets (or, with add, adds to) a counter, creating the keyword; a local
  // keyword without a current profile is not created and 0 is answered.
  int32_t SetValue(std::string_view name, bool local, int32_t value, bool add);
  // The local counter when asked and present, else the global one when asked
  // and present, else 0.
  int32_t GetValue(std::string_view name, bool local, bool global) const;
  // "name": counter above 0; "!name": counter below 1. Empty: false.
  bool IsSet(std::string_view expression, bool local, bool global) const;
  // "name": counter at level or more; "!name": counter below level.
  bool Test(std::string_view expression, int32_t level, bool local, bool global) const;
  void Remove(std::string_view name, bool local, bool global);

  int LocalCount() const;
  const KEYWORD_DATA* LocalAt(int index) const;

  // all: empties the set; otherwise only keywords with flag bit 0 remain.
  static void Clear(KeywordSet& set, bool all);
  void ClearLocal(int slot, bool all);
  void ClearAll(bool all);
  // Empties a slot and moves the later slots down by one; the last becomes empty.
  void RemoveSlot(int slot);

  // The keyword block: the global set, and all 7 local sets in the flat form.
  bool Load(vfs::FileBuffer& buffer);
  // Why the last Load or LoadLocal failed; empty after one that succeeded.
  const char* GetLoadError() const { return loadError_; }
  bool Save(util::AbstractFile& file);
  // The local block of one slot (chunked form only).
  bool LoadLocal(vfs::FileBuffer& buffer, int slot);
  bool SaveLocal(util::AbstractFile& file, int slot);

  // Writes the keywords to the log, sorted by name without regard to case.
  void Dump() const;

  KeywordSet& Global() { return *global_; }
  // The set of the record store's current profile, or null.
  KeywordSet* Local() const;
  KeywordSet& LocalSlot(int slot) { return *local_[slot]; }

 private:
  bool ReadEntries(vfs::FileBuffer& buffer, KeywordSet& set, uint32_t version);
  bool WriteEntries(util::AbstractFile& file, const KeywordSet& set);
  int32_t Clamp(int32_t value) const { return (noNegative_ && value < 0) ? 0 : value; }

  bool Fail(const char* reason) {
    loadError_ = reason;
    return false;
  }
  // The block's tag and version; false (with the reason) when it is none.
  bool ReadTag(vfs::FileBuffer& buffer, uint32_t& version);
  bool ReadEndCode(vfs::FileBuffer& buffer);

  const char* loadError_ = "";
  std::unique_ptr<KeywordSet> global_;
  std::array<std::unique_ptr<KeywordSet>, kSlots> local_;
  bool noNegative_;
};
