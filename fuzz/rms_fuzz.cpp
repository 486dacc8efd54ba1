// Feeds arbitrary bytes to the record store's reader: the save file's checks
// and recovery, the chunked and flat forms, chunk blocks, keyword blocks and
// string data blocks. Nothing may crash, hang, leak or read out of bounds.
//
// Random bytes almost never pass the checksum, so the first byte picks how
// the input is used (its low two bits):
//   0: the bytes are the save file, loaded from disk as the game does
//      (container, checksum, backup and recovery paths);
//   1: a chunked file is built around the bytes: a well-formed head and
//      header, a stored slot size of 0..255 bytes (byte 1) and a profile
//      count of 0..9 (byte 2), then the rest of the input as the profile
//      chunks, chunk blocks and the store's own data; parsed directly;
//   2: the same for the flat form (header and 7 zero slots, then the input
//      as the global chunk block and the store's own data);
//   3: as 1, with the checksum made right and the file loaded from disk.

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
#include "res/chunk.h"
#include "res/game_rms.h"
#include "res/gen_string_data.h"
#include "res/keywords.h"
#include "res/vfs.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

// A chunk kind with a little data per profile and for the whole store.
class WordChunk : public GameRMSChunk {
 public:
  bool ReadProfile(vfs::FileBuffer& buffer, int profile, uint32_t) override {
    return profile >= 0 && profile < 7 && res::ReadU32(buffer, words_[profile]);
  }
  bool WriteProfile(util::AbstractFile& file, int profile) override { return res::WriteU32(file, words_[profile]); }
  bool ReadGlobal(vfs::FileBuffer& buffer, uint32_t) override { return res::ReadU32(buffer, global_); }
  bool WriteGlobal(util::AbstractFile& file) override { return res::WriteU32(file, global_); }
  uint32_t GetId() override { return 1; }
  uint32_t GetVersion() override { return 0; }

 private:
  uint32_t words_[7] = {};
  uint32_t global_ = 0;
};

// Shaped like the framework's store: keywords and string data in its global
// and per-profile data.
class FuzzStore : public GameRMS {
 public:
  explicit FuzzStore(const std::string& folder) : GameRMS(folder, "pz2.rms") {
    SetInstance(this);
    RegisterChunk(new WordChunk);
  }
  bool UseChunkedFormat() override { return true; }
  // Writing (with its sync to disk) is not what is fuzzed, and would slow
  // every run that recreates the file.
  bool Save() override { return true; }
  void OnResetAll() override {
    keywords_.ClearAll(true);
    strings_.ClearAll();
  }
  bool LoadRecord(vfs::FileBuffer& buffer) override {
    if (!keywords_.Load(buffer)) return false;
    return !IsLegacyFile() || res::BytesLeft(buffer) == 0 || strings_.Load(buffer);
  }
  bool SaveRecord(util::AbstractFile& file) override { return keywords_.Save(file); }
  bool LoadProfileChunks(vfs::FileBuffer& buffer, int index) override {
    return keywords_.LoadLocal(buffer, index) && strings_.LoadLocal(buffer, index);
  }
  bool SaveProfileChunks(util::AbstractFile& file, int index) override {
    return keywords_.SaveLocal(file, index) && strings_.SaveLocal(file, index);
  }
  bool Parse(vfs::FileBuffer& buffer) { return ReadSaveData(buffer); }

 private:
  Keywords keywords_{false};
  GenStringData strings_;
};

void Put(std::vector<uint8_t>& out, size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); }

// Built into one buffer kept between runs: the flat form's slots alone are
// 285 KB.
void Build(std::vector<uint8_t>& file, const uint8_t* data, size_t size, bool chunked) {
  const uint32_t slotSize = size > 1 ? data[1] : 0;
  const uint32_t count = size > 2 ? data[2] % 10 : 0;
  const size_t skip = size < 3 ? size : 3;
  data += skip;
  size -= skip;
  size_t header = 0;
  file.clear();
  if (chunked) {
    file.resize(8 + GameRMS::kHeaderSize, 0);
    Put(file, 0, GameRMS::kHeaderSize);
    Put(file, 4, slotSize);
    header = 8;
    Put(file, header, GameRMS::kChunkedMagic);
    Put(file, header + 4, GameRMS::kChunkedVersion);
  } else {
    file.resize(GameRMS::kHeaderSize + GameRMS::kSlotSize * GameRMS::kMaxProfiles, 0);
    Put(file, 0, GameRMS::kLegacyMagic);
    Put(file, 4, GameRMS::kLegacyVersion);
  }
  Put(file, header + 300, count);
  file.insert(file.end(), data, data + size);
}

void FixChecksum(std::vector<uint8_t>& file) {
  if (file.size() < GameRMS::kChunkedChecksumOffset + 4) return;
  Put(file, GameRMS::kChunkedChecksumOffset, 0);
  Put(file, GameRMS::kChunkedChecksumOffset, util::HashBytes(file.data(), static_cast<uint32_t>(file.size())));
}

const std::string& Folder() { return fuzz_scratch::Folder("rms_fuzz"); }

// One store for every run: making its 285 KB of slots afresh each time
// would take most of the run.
FuzzStore& Store() {
  static FuzzStore* store = new FuzzStore(Folder());
  return *store;
}

void LoadFromDisk(const std::vector<uint8_t>& bytes) {
  const std::string& folder = Folder();
  fuzz_scratch::Empty();
  if (std::FILE* f = std::fopen((folder + "pz2.rms").c_str(), "wb")) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  Store().Load();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silenced = (SilenceLog(), true);
  (void)silenced;
  if (size > (1u << 20)) return 0;
  const int mode = size > 0 ? data[0] & 3 : 0;

  if (mode == 0) {
    LoadFromDisk(std::vector<uint8_t>(data + (size > 0 ? 1 : 0), data + size));
    return 0;
  }
  static std::vector<uint8_t> file;
  Build(file, data, size, mode != 2);
  if (mode == 3) {
    FixChecksum(file);
    LoadFromDisk(file);
    return 0;
  }
  FuzzStore& store = Store();
  store.Reset();
  vfs::FileBuffer buffer;
  buffer.SetBorrowed(file.data(), static_cast<uint32_t>(file.size()));
  store.Parse(buffer);
  return 0;
}
