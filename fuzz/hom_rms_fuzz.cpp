// Feeds arbitrary bytes to the framework's blocks of the record store: the
// profile list in both forms, each profile's chunk sequence and the global
// record, with stand-in blocks of the upper subsystems and small records for
// inventories, journals and item save data. Nothing may crash, hang, leak or
// read out of bounds.
//
// The first byte picks the use (its low two bits) and switches journals on
// (bit 2):
//   0: a profile's chunk sequence, read into slot 0 and then, from where it
//      stopped, into slot 1 (the chunked form);
//   1: the global record of the chunked form;
//   2: the global record of the legacy form (the profile list first);
//   3: a chunked file around the bytes (one profile chunk holding a zero
//      slot and the bytes, then a global block and the rest), checksum made
//      right and loaded from disk as the game does.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/hash.h"
#include "base/log.h"
#include "fuzz/scratch_folder.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_item_hooks.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "res/chunk.h"
#include "res/game_rms.h"
#include "res/vfs.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

// A record of an inventory, journal or item save data: a count of 32-bit
// words and the words, as the real records have counts and lists.
struct Record {
  std::vector<uint32_t> words;
};

bool WriteRecord(Record* r, util::AbstractFile& file) {
  if (!r) return true;
  if (!res::WriteU32(file, static_cast<uint32_t>(r->words.size()))) return false;
  for (uint32_t w : r->words)
    if (!res::WriteU32(file, w)) return false;
  return true;
}

bool ReadRecord(Record* r, vfs::FileBuffer& buffer) {
  if (!r) return true;
  uint32_t n = 0;
  if (!res::ReadU32(buffer, n) || n > res::BytesLeft(buffer) / 4) return false;
  r->words.assign(n, 0);
  for (uint32_t& w : r->words) res::ReadU32(buffer, w);
  return true;
}

// The inventories and journals (progress) and the item save data (items) of
// the profiles are records of words.
class Hooks : public hom::HOMProgressHooks, public hom::HOMItemHooks {
 public:
  bool journal = false;
  bool JournalFeatureOn() override { return journal; }
  hom::HOMItemSaveData* NewItemSaveData() override { return reinterpret_cast<hom::HOMItemSaveData*>(new Record); }
  void Delete(hom::HOMInventory* p) override { delete reinterpret_cast<Record*>(p); }
  void Delete(hom::HOMJournal* p) override { delete reinterpret_cast<Record*>(p); }
  void Delete(hom::HOMItemSaveData* p) override { delete reinterpret_cast<Record*>(p); }
  bool Write(hom::HOMInventory* p, util::AbstractFile& f) override { return WriteRecord(reinterpret_cast<Record*>(p), f); }
  bool Read(hom::HOMInventory* p, vfs::FileBuffer& b) override { return ReadRecord(reinterpret_cast<Record*>(p), b); }
  bool Write(hom::HOMJournal* p, util::AbstractFile& f) override { return WriteRecord(reinterpret_cast<Record*>(p), f); }
  bool Read(hom::HOMJournal* p, vfs::FileBuffer& b) override { return ReadRecord(reinterpret_cast<Record*>(p), b); }
  bool Write(hom::HOMItemSaveData* p, util::AbstractFile& f) override {
    return WriteRecord(reinterpret_cast<Record*>(p), f);
  }
  bool Read(hom::HOMItemSaveData* p, vfs::FileBuffer& b) override { return ReadRecord(reinterpret_cast<Record*>(p), b); }
};

// A block of an upper subsystem: a count and that many words, per slot or
// for the whole store.
class Block : public HOMSaveBlock {
 public:
  bool SaveAll(util::AbstractFile& file) override { return WriteRecord(&all_, file); }
  bool LoadAll(vfs::FileBuffer& buffer) override { return ReadRecord(&all_, buffer); }
  bool SaveSlot(util::AbstractFile& file, int slot) override { return WriteRecord(&slots_[slot], file); }
  bool LoadSlot(vfs::FileBuffer& buffer, int slot) override { return ReadRecord(&slots_[slot], buffer); }
  void ClearSlot(int slot) override { slots_[slot].words.clear(); }
  void RemoveSlot(int slot) override {
    for (int i = slot; i + 1 < 7; ++i) slots_[i] = slots_[i + 1];
    slots_[6].words.clear();
  }
  void ClearAll() override {
    all_.words.clear();
    for (Record& r : slots_) r.words.clear();
  }

 private:
  Record all_;
  Record slots_[7];
};

class FuzzStore : public HOMGameRMS {
 public:
  FuzzStore(const std::string& folder, bool chunked) : HOMGameRMS(folder, "pz2.rms"), chunked_(chunked) {}
  bool UseChunkedFormat() override { return chunked_; }
  // Writing (with its sync to disk) is not what is fuzzed.
  bool Save() override { return true; }
  bool Parse(vfs::FileBuffer& buffer) { return ReadSaveData(buffer); }

 private:
  bool chunked_;
};

const std::string& Folder() { return fuzz_scratch::Folder("hom_rms_fuzz"); }

struct World {
  Hooks hooks;
  Block blocks[HOMGameRMS::kSaveBlockKinds];
  hom::HOMSysOpt policy;
  FuzzStore* legacy;
  FuzzStore* chunked;

  World() {
    hom::HOMProgressHooks::Install(&hooks);
    hom::HOMItemHooks::Install(&hooks);
    for (int k = 0; k < HOMGameRMS::kSaveBlockKinds; ++k)
      HOMGameRMS::SetSaveBlock(static_cast<HOMGameRMS::SaveBlockKind>(k), &blocks[k]);
    hom::HOMSysOpt::Defaults().inventory = [](bool) { return reinterpret_cast<hom::HOMInventory*>(new Record); };
    hom::HOMSysOpt::Defaults().journal = [] { return reinterpret_cast<hom::HOMJournal*>(new Record); };
    legacy = new FuzzStore(Folder(), false);
    chunked = new FuzzStore(Folder(), true);
    // A loaded chunked store reads chunked records.
    GameRMS::SetInstance(chunked);
    chunked->Load();
  }
};

World& TheWorld() {
  static World* world = new World;
  return *world;
}

void Put(std::vector<uint8_t>& out, size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); }

// A chunked file of one profile whose chunk holds a zero slot followed by
// the bytes; the bytes are also the rest of the file after the profile.
void BuildFile(std::vector<uint8_t>& file, const uint8_t* data, size_t size) {
  const size_t head = 8 + GameRMS::kHeaderSize;
  const size_t profile = 8 + GameRMS::kSlotSize;
  file.assign(head + profile, 0);
  Put(file, 0, GameRMS::kHeaderSize);
  Put(file, 4, GameRMS::kSlotSize);
  Put(file, 8, GameRMS::kChunkedMagic);
  Put(file, 12, GameRMS::kChunkedVersion);
  Put(file, 8 + 300, 1);
  file.insert(file.end(), data, data + size);
  Put(file, head, kChunkTag);
  Put(file, head + 4, static_cast<uint32_t>(profile + size / 2));
  file.insert(file.end(), data + size / 2, data + size);
  Put(file, GameRMS::kChunkedChecksumOffset, 0);
  Put(file, GameRMS::kChunkedChecksumOffset, util::HashBytes(file.data(), static_cast<uint32_t>(file.size())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silenced = (SilenceLog(), true);
  (void)silenced;
  if (size > (1u << 20)) return 0;
  World& world = TheWorld();
  const uint8_t first = size > 0 ? data[0] : 0;
  const int mode = first & 3;
  world.hooks.journal = (first & 4) != 0;
  if (size > 0) {
    ++data;
    --size;
  }
  vfs::FileBuffer buffer;
  buffer.SetBorrowed(data, static_cast<uint32_t>(size));
  hom::HOMProfileData& profiles = hom::HOMProfileData::Instance();

  switch (mode) {
    case 0: {
      GameRMS::SetInstance(world.chunked);
      profiles.DeleteAll();
      if (world.chunked->LoadProfileChunks(buffer, 0)) world.chunked->LoadProfileChunks(buffer, 1);
      else world.chunked->LoadProfileChunks(buffer, 0);
      break;
    }
    case 1:
      GameRMS::SetInstance(world.chunked);
      world.chunked->LoadRecord(buffer);
      break;
    case 2:
      GameRMS::SetInstance(world.legacy);
      world.legacy->LoadRecord(buffer);
      break;
    default: {
      static std::vector<uint8_t> file;
      BuildFile(file, data, size);
      fuzz_scratch::Empty();
      if (std::FILE* f = std::fopen((Folder() + "pz2.rms").c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
      }
      GameRMS::SetInstance(world.chunked);
      world.chunked->Load();
      break;
    }
  }
  // Every profile and block the input made goes again before the next one.
  GameRMS::SetInstance(world.chunked);
  profiles.DeleteAll();
  return 0;
}
