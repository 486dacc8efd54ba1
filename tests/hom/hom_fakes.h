/*
 * Lets tests drive the framework's core by itself, then check both the calls it made and the bytes
 * it saved. A FrameworkFixture clears the shared call log, deletes old profiles, installs the
 * hooks and save blocks, and undoes the installation when it ends. Hooks and blocks append text to
 * that log, which Called and CallIndex search. Blocks and TestStore also note file offsets as they
 * save, so a test can cut or alter a file at a known boundary and read it back through Parse. The
 * byte helpers at the end build and patch such files by hand.
 */
#pragma once
// Stand-ins of the framework's upper subsystems for the core's tests: hooks
// that record what the core asks and answer as a test sets them up, save
// blocks of a few bytes each, small records for inventories, journals and
// item save data, and a record store over a temporary folder.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/hash.h"
#include "common/le_bytes.h"
#include "common/temp_dir.h"
#include "hom/core/hom_action_hooks.h"
#include "hom/core/hom_audio_hooks.h"
#include "hom/core/hom_data_hooks.h"
#include "hom/core/hom_framework_ui_hooks.h"
#include "hom/core/hom_fx_hooks.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_item_hooks.h"
#include "hom/core/hom_minigame_hooks.h"
#include "hom/core/hom_overlay_hooks.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_room_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "res/chunk.h"

namespace hom_testing {

// Everything the fakes were asked, in order.
inline std::vector<std::string>& Calls() {
  // A static local of an inline function is one object for the whole program, so fakes and tests
  // in different source files share the same log.
  static std::vector<std::string> calls;
  return calls;
}
inline bool Called(const std::string& call) {
  return std::find(Calls().begin(), Calls().end(), call) != Calls().end();
}
// Gives the position of the earliest match, or -1 if there is none. Comparing two positions checks
// the order of calls, but a repeated call is seen at its first place only.
inline long CallIndex(const std::string& call) {
  const auto it = std::find(Calls().begin(), Calls().end(), call);
  return it == Calls().end() ? -1 : static_cast<long>(it - Calls().begin());
}

// A record of a profile (an inventory, a journal, item save data): one
// 32-bit value; a stored value of kRefused makes its reader fail.
struct FakeRecord {
  static constexpr uint32_t kRefused = 0xBADBAD;
  uint32_t value = 0;
};
// The framework's record types are just labels here: the pointer really addresses a FakeRecord,
// made by AsObject, and must be cast back before it is read or deleted.
template <class T>
FakeRecord* AsFake(T* object) {
  return reinterpret_cast<FakeRecord*>(object);
}
template <class T>
T* AsObject(FakeRecord* record) {
  return reinterpret_cast<T*>(record);
}

// A null record writes no bytes and still succeeds. ReadFake likewise consumes nothing for null,
// so a file stays in step as long as the same records exist on both sides.
inline bool WriteFake(FakeRecord* record, util::AbstractFile& file) { return !record || res::WriteU32(file, record->value); }
inline bool ReadFake(FakeRecord* record, vfs::FileBuffer& buffer) {
  if (!record) return true;
  uint32_t v = 0;
  // The value goes to a local first, so a short buffer or a refused value leaves the record as it
  // was.
  if (!res::ReadU32(buffer, v) || v == FakeRecord::kRefused) return false;
  record->value = v;
  return true;
}

// One object answers every table of calls of the framework's lower layers.
class RecordingHooks : public hom::HOMAudioHooks,
                       public hom::HOMDataHooks,
                       public hom::HOMOverlayHooks,
                       public hom::HOMRoomHooks,
                       public hom::HOMItemHooks,
                       public hom::HOMActionHooks,
                       public hom::HOMProgressHooks,
                       public hom::HOMMinigameHooks,
                       public hom::HOMFxHooks,
                       public hom::HOMFrameworkUIHooks {
 public:
  // Installs this object as every table, or puts the built-in tables back.
  void InstallAll(bool on) {
    // Passing this converts it to a different base class at each call, so every table gets the
    // pointer to its own part of the object. The tables keep pointing here until
    // InstallAll(false), which therefore has to come before this object is destroyed.
    hom::HOMAudioHooks::Install(on ? this : nullptr);
    hom::HOMDataHooks::Install(on ? this : nullptr);
    hom::HOMOverlayHooks::Install(on ? this : nullptr);
    hom::HOMRoomHooks::Install(on ? this : nullptr);
    hom::HOMItemHooks::Install(on ? this : nullptr);
    hom::HOMActionHooks::Install(on ? this : nullptr);
    hom::HOMProgressHooks::Install(on ? this : nullptr);
    hom::HOMMinigameHooks::Install(on ? this : nullptr);
    hom::HOMFxHooks::Install(on ? this : nullptr);
    hom::HOMFrameworkUIHooks::Install(on ? this : nullptr);
  }

  // Profile records exist (made by the policy's default makers and here).
  bool records = false;
  bool journalOn = false;
  // The answers below are set by the test before the call that needs them. Owners not in this set
  // count as hidden.
  std::set<const hom::HOMRoom*> visibleOwners;
  hom::HOMRoom* topRoom = nullptr;
  std::map<std::string, bool> complexLogic;
  // Returned for whichever item record is asked about.
  int32_t inventoryCount = -1;
  int32_t cursorFXRecords = 0;
  std::vector<std::string> actionScriptsLoaded;
  int32_t actionScriptErrors = 0;
  // The close callback of the latest message, kept but not run, so a test can call it to act as
  // the player closing the popup.
  void (*lastOnClose)() = nullptr;

  // ---- the policy object's stages
  void RegisterSaveKind(const std::string& kind) override { Calls().push_back("save kind " + kind); }
  void EnsureCheckpointManager() override { Calls().push_back("ensure checkpoints"); }
  void InitCheckpointManager() override { Calls().push_back("init checkpoints"); }
  void LoadSoundMap(const std::string& path) override { Calls().push_back("sound map " + path); }
  bool TouchScrollingOn() override {
    Calls().push_back("touch scrolling?");
    return true;
  }
  void RegisterSoundEvents() override { Calls().push_back("sound events"); }
  void RegisterTutorialKinds() override { Calls().push_back("tutorial kinds"); }
  void RegisterOverlayAnimations() override { Calls().push_back("overlay animations"); }
  void RegisterBehaviours() override { Calls().push_back("behaviours"); }
  void PrepareDragSessions() override { Calls().push_back("drag sessions"); }
  void PrecacheDeferredSounds() override { Calls().push_back("deferred sounds"); }
  void PreloadRoomLinks() override { Calls().push_back("room links"); }
  void LoadDesignTables() override { Calls().push_back("design tables"); }
  int32_t CursorFXRecordCount() override { return cursorFXRecords; }
  void InstallCursorFX(hom::HOMCursorFXManager*) override { Calls().push_back("cursor fx"); }
  void ReleaseChapterState() override { Calls().push_back("release chapter"); }
  void ReleaseAudioSounds() override { Calls().push_back("release audio"); }
  void ReleaseEffects() override { Calls().push_back("release effects"); }
  void ReleaseDragSessions() override { Calls().push_back("release drag sessions"); }
  void ResetActionScripts() override { Calls().push_back("action scripts reset"); }
  bool LoadActionScript(const std::string& file, bool first) override {
    // Script loads go to their own list instead of the shared log: "a" loaded first is kept as "a
    // first", later ones as "a again". A file name containing "broken" is still listed but
    // reported as failed.
    actionScriptsLoaded.push_back(file + (first ? " first" : " again"));
    return file.find("broken") == std::string::npos;
  }
  int32_t ActionScriptErrorCount() override { return actionScriptErrors; }

  // ---- item records are their names; a name starting with "*" is stackable
  std::string ItemRecordName(const hom::ItemInfo* record) override {
    // The record pointer is the address of a C string, so a test passes a literal cast to
    // ItemInfo. "*coin" gives the name "coin" and is stackable; "coin" gives the same name and is
    // not.
    const std::string name = reinterpret_cast<const char*>(record);
    return name[0] == '*' ? name.substr(1) : name;
  }
  bool ItemRecordStackable(const hom::ItemInfo* record) override {
    return reinterpret_cast<const char*>(record)[0] == '*';
  }
  std::string ItemRecordCursor(const hom::ItemInfo* record, int32_t state) override {
    // The one cursor override is for "key" in state 1; other names and states give an empty
    // string. The star is stripped first, so "*key" matches too.
    return ItemRecordName(record) == "key" && state == 1 ? "key_ok" : std::string();
  }
  int32_t InventoryCount(const hom::ItemInfo*) override { return inventoryCount; }
  void SetItemActive(hom::HOMItem*, bool on) override { Calls().push_back(std::string("active ") + (on ? "on" : "off")); }
  void EnableItemHinting(hom::HOMItem*, bool on) override { Calls().push_back(std::string("hint ") + (on ? "on" : "off")); }
  void EnableItemSparkling(hom::HOMItem*, bool on) override {
    Calls().push_back(std::string("sparkle ") + (on ? "on" : "off"));
  }
  void EnableItemGlowing(hom::HOMItem*, bool on) override { Calls().push_back(std::string("glow ") + (on ? "on" : "off")); }
  void SetItemGlowOff(hom::HOMItem*) override { Calls().push_back("glow effect off"); }
  bool MinigameInstruction(hom::HOMMinigameBase*, hom::HOMRoom*& room, std::string& text) override {
    // The address of this object serves as a recognisable room pointer for comparison; it is not a
    // real room and must not be dereferenced.
    room = reinterpret_cast<hom::HOMRoom*>(this);
    text = "FIND_THEM";
    return true;
  }
  void ShowRoomHintText(hom::HOMRoom*, const std::string& text, float seconds, bool replace) override {
    // Seconds are logged as whole tenths, cut off rather than rounded, to keep the text free of
    // float formatting: 2.5 becomes "25".
    Calls().push_back("hint text " + text + " " + std::to_string(static_cast<int>(seconds * 10)) +
                      (replace ? " replace" : " keep"));
  }
  // Addresses 1 and 2 are marker values for items, compared and not dereferenced. The tutorial
  // refuses item 1 and the popup refuses item 2; other pointers, null included, pass both.
  bool TutorialAllowsItem(const hom::HOMItem* item) override { return item != reinterpret_cast<hom::HOMItem*>(1); }
  bool InteractionPopupRefuses(const hom::HOMItem* item) override { return item == reinterpret_cast<hom::HOMItem*>(2); }

  // ---- the record store's profile hooks and popups
  void ClearActionBuffers() override { Calls().push_back("action buffers cleared"); }
  void ResetChapter() override { Calls().push_back("chapter reset"); }
  void ResetGlobalHint() override { Calls().push_back("global hint reset"); }
  void ShowMessage(const std::string& title, const std::string& text, const std::string& button,
                   void (*onClose)()) override {
    Calls().push_back("message " + title + " " + text + " " + button);
    lastOnClose = onClose;
  }
  void DumpInventory(hom::HOMInventory* inventory) override {
    // The record is read without a null check, so the inventory must exist.
    Calls().push_back("dump inventory " + std::to_string(AsFake(inventory)->value));
  }

  // ---- keyword logic
  bool EvaluateComplexLogic(const std::string& expression, const hom::HOMRoom* room) override {
    // The room is logged by whether it equals topRoom, so a null room counts as "@top" while
    // topRoom is unset. The question is logged before the lookup, and an expression missing from
    // complexLogic answers false.
    Calls().push_back("complex " + expression + (room == topRoom ? " @top" : " @other"));
    const auto it = complexLogic.find(expression);
    return it != complexLogic.end() && it->second;
  }
  hom::HOMRoom* TopRoom() override { return topRoom; }
  bool IsOwnerVisible(const hom::HOMRoom* room) override { return visibleOwners.count(room) > 0; }
  void RequestTriggerPass(bool force) override { Calls().push_back(force ? "trigger pass forced" : "trigger pass"); }
  void PostCheckpointEvent(const std::string& kind, const std::string& name) override {
    Calls().push_back("checkpoint " + kind + " " + name);
  }

  // ---- the records a profile carries
  bool JournalFeatureOn() override { return journalOn; }
  hom::HOMItemSaveData* NewItemSaveData() override {
    // With records off this gives null, which the write and read hooks accept as a record without
    // bytes. Otherwise the caller owns the new record and gives it back through Delete.
    return records ? AsObject<hom::HOMItemSaveData>(new FakeRecord) : nullptr;
  }
  // The cast back to FakeRecord makes the delete match the type that was allocated; deleting null
  // does nothing.
  void Delete(hom::HOMInventory* p) override { delete AsFake(p); }
  void Delete(hom::HOMJournal* p) override { delete AsFake(p); }
  void Delete(hom::HOMItemSaveData* p) override { delete AsFake(p); }
  bool Write(hom::HOMInventory* p, util::AbstractFile& f) override { return WriteFake(AsFake(p), f); }
  bool Read(hom::HOMInventory* p, vfs::FileBuffer& b) override { return ReadFake(AsFake(p), b); }
  bool Write(hom::HOMJournal* p, util::AbstractFile& f) override { return WriteFake(AsFake(p), f); }
  bool Read(hom::HOMJournal* p, vfs::FileBuffer& b) override { return ReadFake(AsFake(p), b); }
  bool Write(hom::HOMItemSaveData* p, util::AbstractFile& f) override { return WriteFake(AsFake(p), f); }
  bool Read(hom::HOMItemSaveData* p, vfs::FileBuffer& b) override { return ReadFake(AsFake(p), b); }
};

// The room pointer a test names a room by (rooms are only compared).
template <class T>
hom::HOMRoom* AsRoom(T& object) {
  return reinterpret_cast<hom::HOMRoom*>(&object);
}

// A block of one upper subsystem: a tag, then a value of the whole block and
// the seven slots' values (global record), or the tag plus one and one slot's
// value (profile sequence).
class FakeBlock : public HOMSaveBlock {
 public:
  FakeBlock(std::string blockName, uint32_t blockTag) : name(std::move(blockName)), tag(blockTag) {}

  bool SaveAll(util::AbstractFile& file) override {
    // The offset is noted before the failure check, so a save made to fail still records where it
    // would have begun. A full block takes 36 bytes: tag, whole value and seven slots of 4 bytes
    // each.
    written.push_back(file.GetSize());
    if (failSave || !res::WriteU32(file, tag) || !res::WriteU32(file, all)) return false;
    for (uint32_t v : slots)
      if (!res::WriteU32(file, v)) return false;
    return true;
  }
  bool LoadAll(vfs::FileBuffer& buffer) override {
    // All values are read into locals and copied over at the end, so a wrong tag or a file cut in
    // the middle of the block changes neither all nor slots.
    uint32_t t = 0, v = 0, read[7] = {};
    if (failLoad || !res::ReadU32(buffer, t) || t != tag || !res::ReadU32(buffer, v)) return false;
    for (uint32_t& r : read)
      if (!res::ReadU32(buffer, r)) return false;
    all = v;
    std::copy(std::begin(read), std::end(read), std::begin(slots));
    return true;
  }
  bool SaveSlot(util::AbstractFile& file, int slot) override {
    written.push_back(file.GetSize());
    // The slot form is 8 bytes under tag + 1, so LoadAll refuses a slot's bytes and LoadSlot those
    // of a whole block. The slot indexes the array directly and must be 0 to 6.
    return !failSave && res::WriteU32(file, tag + 1) && res::WriteU32(file, slots[slot]);
  }
  bool LoadSlot(vfs::FileBuffer& buffer, int slot) override {
    uint32_t t = 0, v = 0;
    if (failLoad || !res::ReadU32(buffer, t) || t != tag + 1 || !res::ReadU32(buffer, v)) return false;
    slots[slot] = v;
    return true;
  }
  void ClearSlot(int slot) override {
    slots[slot] = 0;
    Calls().push_back(name + " clear " + std::to_string(slot));
  }
  void RemoveSlot(int slot) override {
    // Later slots move down by one and the last becomes zero, as when a profile is deleted from a
    // list: removing slot 2 from 1 2 3 4 5 6 7 leaves 1 2 4 5 6 7 0.
    for (int i = slot; i + 1 < 7; ++i) slots[i] = slots[i + 1];
    slots[6] = 0;
    Calls().push_back(name + " remove " + std::to_string(slot));
  }
  void ClearAll() override {
    all = 0;
    std::fill(std::begin(slots), std::end(slots), 0u);
    Calls().push_back(name + " clear all");
  }
  // Selecting changes no values; the log entry is the whole effect.
  void SelectSlot(int slot) override { Calls().push_back(name + " select " + std::to_string(slot)); }
  void Dump() override { Calls().push_back(name + " dump"); }

  std::string name;
  uint32_t tag;
  uint32_t all = 0;
  uint32_t slots[7] = {};
  bool failLoad = false;
  bool failSave = false;
  // The file offset of each write: the block boundaries of a saved file.
  std::vector<uint32_t> written;
};

// Installs the recording hooks and one fake block of every kind for a
// test's life, and empties the framework's process-wide state around it.
class FrameworkFixture {
 public:
  FrameworkFixture() {
    Calls().clear();
    // Profiles an earlier test left behind go with the hooks that made their
    // records, before ours replace them.
    hom::HOMProfileData::Instance().DeleteAll();
    hooks.InstallAll(true);
    // The loop index is both the kind and the place in blocks, so that array has to follow the
    // order of SaveBlockKind.
    for (int k = 0; k < HOMGameRMS::kSaveBlockKinds; ++k)
      HOMGameRMS::SetSaveBlock(static_cast<HOMGameRMS::SaveBlockKind>(k), blocks[k]);
  }
  ~FrameworkFixture() {
    // Profiles go while the recording hooks are still installed, because their records are
    // FakeRecords and need these hooks' Delete. Blocks, makers and hooks are then detached before
    // the members they point to are destroyed.
    hom::HOMProfileData::Instance().DeleteAll();
    for (int k = 0; k < HOMGameRMS::kSaveBlockKinds; ++k)
      HOMGameRMS::SetSaveBlock(static_cast<HOMGameRMS::SaveBlockKind>(k), nullptr);
    // The makers are process-wide and UseRecords may have replaced them; left in place, they would
    // hand FakeRecords to later tests.
    hom::HOMSysOpt::Defaults() = hom::HOMSysOpt::DefaultMakers();
    hooks.InstallAll(false);
  }
  // The framework holds pointers to this object's members, and a copy's destructor would uninstall
  // the hooks while the first fixture was still in use.
  FrameworkFixture(const FrameworkFixture&) = delete;
  FrameworkFixture& operator=(const FrameworkFixture&) = delete;

  // Inventories, journals and item save data exist, each a FakeRecord.
  void UseRecords(bool journal) {
    // Item save data comes from a hook governed by this flag, while inventories and journals come
    // from the policy's makers below. Call this before creating the profiles that should carry
    // records.
    hooks.records = true;
    hooks.journalOn = journal;
    hom::HOMSysOpt::Defaults().inventory = [](bool) { return AsObject<hom::HOMInventory>(new FakeRecord); };
    hom::HOMSysOpt::Defaults().journal = [] { return AsObject<hom::HOMJournal>(new FakeRecord); };
  }

  RecordingHooks hooks;
  // The tags differ from one another and end in four zero hex digits, so the tag + 1 used for
  // slots cannot equal another block's tag.
  FakeBlock minigames{"minigames", 0x4D470000};
  FakeBlock tutorial{"tutorial", 0x54550000};
  FakeBlock achievements{"achievements", 0x41430000};
  FakeBlock triggers{"triggers", 0x54520000};
  FakeBlock checkpoints{"checkpoints", 0x43500000};
  FakeBlock sequences{"sequences", 0x53510000};
  // Entries are looked up by kind number; a changed order would install a block under the wrong
  // kind.
  FakeBlock* blocks[HOMGameRMS::kSaveBlockKinds] = {&minigames, &tutorial,    &achievements,
                                                    &triggers,  &checkpoints, &sequences};
};

// The framework's store over a folder, the process's one store while it lives.
class TestStore : public HOMGameRMS {
 public:
  explicit TestStore(const std::string& folder, bool chunked = true)
      : HOMGameRMS(folder + "/", "pz2.rms"), chunked_(chunked) {
    // Code that reaches the store through Instance() finds this one from here on.
    SetInstance(this);
  }
  ~TestStore() override {
    // The check keeps a store created later in place if this older one is destroyed after it was
    // replaced.
    if (Instance() == this) SetInstance(nullptr);
  }
  bool UseChunkedFormat() override { return chunked_; }
  void SetChunked(bool on) { chunked_ = on; }
  bool SaveRecord(util::AbstractFile& file) override {
    // The file's size before the base class writes is the offset where the global record starts;
    // the next save overwrites it.
    globalStart = file.GetSize();
    return HOMGameRMS::SaveRecord(file);
  }
  bool SaveProfileChunks(util::AbstractFile& file, int index) override {
    // Offsets are appended and not cleared here, so a second save adds its own after those of the
    // first. A test looking at one save should clear the list before it.
    profileStarts.push_back(file.GetSize());
    return HOMGameRMS::SaveProfileChunks(file, index);
  }
  // Opens the base class's reader to tests, so bytes held in memory can be parsed without a file
  // on disk.
  bool Parse(vfs::FileBuffer& buffer) { return ReadSaveData(buffer); }
  void FocusProfileNameBox() override { Calls().push_back("focus name"); }

  uint32_t globalStart = 0;
  std::vector<uint32_t> profileStarts;

 private:
  bool chunked_;
};

// ---- bytes

inline std::string U32(uint32_t v) {
  std::string s(4, '\0');
  testing_util::PutU32(s, 0, v);
  return s;
}
inline std::string Field(const std::string& text) {
  // A fixed text field of 250 bytes padded with zeros. At most 249 bytes are copied, so a
  // terminating zero remains: a text of 300 bytes is cut to 249.
  std::string f(250, '\0');
  std::memcpy(f.data(), text.data(), std::min<size_t>(text.size(), 249));
  return f;
}
inline std::string Chunk(const std::string& content) {
  // The length counts the 8 bytes of marker and length as well as the content: 4 bytes of content
  // give 12, and an empty chunk gives 8.
  return "KNHC" + U32(static_cast<uint32_t>(8 + content.size())) + content;
}
inline std::string Bytes(util::MemoryFile& file) {
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}
inline uint32_t GetU32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  // Copies four bytes in the machine's own byte order and does no bounds check, so at + 4 must not
  // pass the end of bytes.
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}
// The chunked file's checksum (at offset 20) made right again.
inline void FixChecksum(std::string& file, size_t at) {
  // The checksum covers the whole file with its own four bytes taken as zero, so they are cleared
  // before hashing. Without this the old checksum would enter the new one. Call it last, after all
  // other changes to the bytes.
  testing_util::PutU32(file, at, 0);
  testing_util::PutU32(file, at, util::HashBytes(file.data(), static_cast<uint32_t>(file.size())));
}

}  // namespace hom_testing
