#include "res/game_rms.h"

#include <zlib.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

#include "base/hash.h"
#include "base/log.h"
#include "core/string_util.h"
#include "core/utf.h"

static_assert(sizeof(GameRMS::Header) == GameRMS::kHeaderSize);
static_assert(offsetof(GameRMS::Header, checksum) == 12);
static_assert(offsetof(GameRMS::Header, flags) == 16);
static_assert(offsetof(GameRMS::Header, soundVolume) == 36);
static_assert(offsetof(GameRMS::Header, musicVolume) == 40);
static_assert(offsetof(GameRMS::Header, voiceVolume) == 44);
static_assert(offsetof(GameRMS::Header, language) == 48);
static_assert(offsetof(GameRMS::Header, profileCount) == 300);
static_assert(offsetof(GameRMS::Header, currentProfile) == 304);
static_assert(sizeof(GameRMS::ProfileSlot) == GameRMS::kSlotSize);
static_assert(offsetof(GameRMS::ProfileSlot, language) == 250);
static_assert(offsetof(GameRMS::ProfileSlot, text) == 500);
static_assert(offsetof(GameRMS::ProfileSlot, records) == 752);
static_assert(offsetof(GameRMS::ProfileSlot, values) == 24752);
static_assert(offsetof(GameRMS::ProfileSlot, words) == 36752);
static_assert(offsetof(GameRMS::ProfileSlot, flags) == 40752);
static_assert(sizeof(GameRMS::ContainerHeader) == GameRMS::kContainerHeaderSize);

namespace {

// Two saves at once would share the temporary file, and the forced end's
// save must not meet the store's release.
std::recursive_timed_mutex& SaveLock() {
  static std::recursive_timed_mutex lock;
  return lock;
}

constexpr uint32_t kAllSlotsSize = GameRMS::kSlotSize * GameRMS::kMaxProfiles;
// deflate cannot shrink data by more than about 1032 to 1, so a container
// that claims more is damaged and is refused before anything is allocated.
constexpr uint64_t kMaxInflateRatio = 1032;

GameRMS::Hooks* gHooks = nullptr;

std::string& CheatNameStore() {
  static std::string name;  // no cheat profile until the application names one
  return name;
}

uint32_t LoadU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

std::u16string Widen(const char* ascii) {
  std::u16string out;
  for (; *ascii; ++ascii) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*ascii)));
  return out;
}

// The localised text of a key, empty without a text table.
std::u16string Text(const char* key) { return GameRMS::GetHooks().Text(key); }

}  // namespace

GameRMS* GameRMS::instance_ = nullptr;

GameRMS::GameRMS(const std::string& saveFolder, const std::string& saveFileName)
    : slots_(new ProfileSlot[kMaxProfiles]), saveFolder_(saveFolder), savePath_(saveFolder + saveFileName) {
  std::memset(&header_, 0, sizeof(header_));
  std::memset(slots_.get(), 0, kAllSlotsSize);
}

GameRMS::~GameRMS() {
  std::lock_guard<std::recursive_timed_mutex> lock(SaveLock());
  // The write under way finishes: the file it puts in place is the save.
  if (pendingWrite_.valid()) pendingWrite_.get();
  DeleteChunks();
  if (instance_ == this) instance_ = nullptr;
}

GameRMS* GameRMS::Instance() { return instance_; }

void GameRMS::SetInstance(GameRMS* store) {
  std::lock_guard<std::recursive_timed_mutex> lock(SaveLock());
  instance_ = store;
}

GameRMS::ForcedSave GameRMS::SaveInstanceWithin(std::chrono::milliseconds wait) {
  std::unique_lock<std::recursive_timed_mutex> lock(SaveLock(), std::defer_lock);
  if (!lock.try_lock_for(wait)) return ForcedSave::kNotSaved;
  if (!instance_ || !instance_->IsLoaded()) return ForcedSave::kNoStore;
  return instance_->Save() ? ForcedSave::kSaved : ForcedSave::kNotSaved;
}

void GameRMS::SetHooks(Hooks* hooks) { gHooks = hooks; }

GameRMS::Hooks& GameRMS::GetHooks() {
  static Hooks defaults;
  return gHooks ? *gHooks : defaults;
}

void GameRMS::SetCheatProfileName(const std::string& name) { CheatNameStore() = name; }
const std::string& GameRMS::CheatProfileName() { return CheatNameStore(); }

// ------------------------------------------------------------------ paths

std::string GameRMS::StemPath() const {
  // Only a '.' inside the file name starts an extension; the folder keeps its
  // case, as paths on this system are case-sensitive.
  const size_t slash = savePath_.find_last_of("/\\");
  const size_t dot = savePath_.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return savePath_;
  return savePath_.substr(0, dot);
}

bool GameRMS::RenameFile(const std::string& from, const std::string& to) { return RenameNow(from, to); }

bool GameRMS::RenameNow(const std::string& from, const std::string& to) {
  // rename replaces the target in one step, so there is never a moment
  // without either file.
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  const int reason = errno;
  LOG(MSG_ERROR) << "Unable to rename " << from << " to " << to << ": " << std::strerror(reason);
  // The caller names the reason too.
  errno = reason;
  return false;
}

bool GameRMS::FileExists(const std::string& path) { return util::FileExists(path); }

// ---------------------------------------------------------------- chunks

void GameRMS::DeleteChunks() {
  for (GameRMSChunk* chunk : chunks_)
    if (!chunk->Persists()) delete chunk;
  chunks_.clear();
  createdChunks_.clear();
}

void GameRMS::ReleaseChunks() {
  std::lock_guard<std::recursive_timed_mutex> lock(SaveLock());
  WaitForWrite();
  for (GameRMSChunk* chunk : chunks_) chunk->OnRelease();
  DeleteChunks();
  loaded_ = false;
}

// ------------------------------------------------------------------ reset

void GameRMS::ResetSlot(ProfileSlot& slot) {
  std::memset(&slot, 0, sizeof(slot));
  for (auto& record : slot.records) record[2] = 10000;
}

void GameRMS::Reset() {
  std::memset(&header_, 0, sizeof(header_));
  if (UseChunkedFormat()) {
    header_.magic = kChunkedMagic;
    header_.version = kChunkedVersion;
  } else {
    header_.magic = LegacyMagic();
    header_.version = LegacyVersion();
  }
  header_.flags |= kDefaultFlags;
  header_.checksum = 0;
  header_.musicVolume = DefaultMusicVolume();
  header_.soundVolume = DefaultSoundVolume();
  header_.voiceVolume = DefaultVoiceVolume();
  for (int i = 0; i < kMaxProfiles; ++i) ResetSlot(slots_[i]);
  for (GameRMSChunk* chunk : chunks_) chunk->OnReset();
  OnResetAll();
}

// --------------------------------------------------------------- checksum

bool GameRMS::VerifyChecksum(vfs::FileBuffer& buffer) {
  const uint32_t size = buffer.GetSize();
  uint8_t* data = buffer.GetData();
  if (size < 12 || !data) return false;
  uint32_t offset;
  if (LoadU32(data + 8) == kChunkedMagic) offset = kChunkedChecksumOffset;
  else if (LoadU32(data) == LegacyMagic()) offset = kFlatChecksumOffset;
  else return false;
  if (size < offset + 4) return false;
  const uint32_t stored = LoadU32(data + offset);
  std::memset(data + offset, 0, 4);
  return util::HashBytes(data, size) == stored;
}

void GameRMS::WriteChecksum(util::MemoryFile& file) {
  const uint32_t offset = UseChunkedFormat() ? kChunkedChecksumOffset : kFlatChecksumOffset;
  if (file.GetSize() < offset + 4) return;
  uint8_t* data = file.GetBuffer();
  std::memset(data + offset, 0, 4);
  const uint32_t h = util::HashBytes(data, file.GetSize());
  std::memcpy(data + offset, &h, 4);
}

// -------------------------------------------------------------- container

bool GameRMS::Uncompress(const ContainerHeader& header, const uint8_t* source, std::vector<uint8_t>& out) {
  if (header.method != 0) return false;
  if (static_cast<uint64_t>(header.uncompressedLength) > static_cast<uint64_t>(header.compressedLength) * kMaxInflateRatio + 1024)
    return false;
  out.assign(header.uncompressedLength, 0);
  uLongf length = header.uncompressedLength;
  if (uncompress(out.data(), &length, source, header.compressedLength) != Z_OK) return false;
  return length == header.uncompressedLength;
}

bool GameRMS::Compress(util::MemoryFile& file, ContainerHeader& header, std::vector<uint8_t>& out) {
  if (header.method != 0) return false;
  uint32_t hash = 0;
  if (!file.Compress(out, hash)) return false;
  header.checksum = hash;
  header.compressedLength = static_cast<uint32_t>(out.size());
  return true;
}

bool GameRMS::UnpackContainer(vfs::FileBuffer& buffer) {
  const uint32_t size = buffer.GetSize();
  if (size < kContainerHeaderSize) {
    LOG(MSG_ERROR) << "Invalid compressed file size!!";
    return false;
  }
  ContainerHeader header;
  std::memcpy(&header, buffer.GetData(), sizeof(header));
  if (header.magic != kContainerMagic) {
    LOG(MSG_ERROR) << "Invalid compressed file magic number!!";
    return false;
  }
  if (static_cast<uint64_t>(size) != static_cast<uint64_t>(header.compressedLength) + kContainerHeaderSize + 4) {
    LOG(MSG_ERROR) << "Unexpected compressed file size!!";
    return false;
  }
  if (header.compressedLength == 0 || header.uncompressedLength == 0) return false;
  const uint8_t* packed = buffer.GetData() + kContainerHeaderSize;
  if (util::HashBytes(packed, header.compressedLength) != header.checksum) {
    LOG(MSG_ERROR) << "Invalid compressed file checksum!!";
    return false;
  }
  std::vector<uint8_t> inflated;
  if (!Uncompress(header, packed, inflated)) {
    LOG(MSG_ERROR) << "Failed to uncompress data!!";
    return false;
  }
  return buffer.AssignCopy(inflated.data(), static_cast<uint32_t>(inflated.size()));
}

bool GameRMS::PackContainer(util::MemoryFile& file) {
  ContainerHeader header{};
  header.magic = kContainerMagic;
  header.method = ContainerField();
  header.uncompressedLength = file.GetSize();
  std::vector<uint8_t> packed;
  if (!Compress(file, header, packed)) {
    LOG(MSG_ERROR) << "Failed to compress save file!!";
    return false;
  }
  util::MemoryFile out;
  out.Open();
  if (!out.Write(&header, sizeof(header))) {
    LOG(MSG_ERROR) << "Failed to prepare compressed header!!";
    return false;
  }
  if (!out.Write(packed.data(), static_cast<uint32_t>(packed.size()))) {
    LOG(MSG_ERROR) << "Failed to prepare compressed data!!";
    return false;
  }
  if (!res::WriteU32(out, kContainerTrailer)) {
    LOG(MSG_ERROR) << "Failed to set EOF after compressed data!!";
    return false;
  }
  // The packed file replaces the content as a whole, so no byte of the
  // longer unpacked form is left behind it.
  file.Close();
  if (!file.Open() || !file.Write(out.GetBuffer(), out.GetSize())) {
    LOG(MSG_ERROR) << "Failed to write compressed file info!!";
    return false;
  }
  return true;
}

// ------------------------------------------------------------------- load

GameRMS::ReadResult GameRMS::ReadVerified(const std::string& path, vfs::FileBuffer& buffer) {
  if (!buffer.LoadFromDisk(path, 0x40)) return ReadResult::kNothing;
  if (buffer.GetSize() > 4 && LoadU32(buffer.GetData()) == kContainerMagic && !UnpackContainer(buffer)) {
    buffer.Release();
    return ReadResult::kNothing;
  }
  buffer.SetPosition(0);
  return VerifyChecksum(buffer) ? ReadResult::kGood : ReadResult::kCorrupt;
}

bool GameRMS::Load() {
  // A write under way is the newest save: it is read, not raced.
  WaitForWrite();
  Reset();
  if (recovering_ == 0) FinishInterruptedSave();
  vfs::FileBuffer buffer;
  const ReadResult read = ReadVerified(savePath_, buffer);
  if (read == ReadResult::kGood) {
    loaded_ = true;
    const bool parsed = ReadSaveData(buffer);
    loadFailed_ = !parsed;
    if (!parsed) {
      // The file passed its checksum, so it is whole as it was written; it
      // is kept before the backup can be renamed over it.
      if (KeepCorruptCopy()) SetAside(savePath_);
      ResetAndRestore();
    }
    return !loadFailed_;
  }
  buffer.Release();
  // A file that is there but cannot be used (a failed checksum, a damaged
  // container, an empty file) is damaged; one that is not there at all was
  // removed, or a save was cut short between its renames.
  std::error_code error;
  const bool present = read == ReadResult::kCorrupt || std::filesystem::exists(savePath_, error);
  if (present) {
    if (read == ReadResult::kCorrupt) {
      SetError(kErrorChecksum);
      LOG(MSG_ERROR) << "Invalid CRC32! Trying to restore from backup";
    }
    if (KeepCorruptCopy()) SetAside(savePath_);
    else std::remove(savePath_.c_str());
    // A complete temporary file is a save that was cut short before its
    // rename, newer than the damaged file and than the backup: it comes first.
    if (recovering_ == 0 && FileExists(TempPath()) && RestoreFromTemporary()) return true;
    // The load of a backup already renamed into place has no backup left to
    // look for.
    if (KeepBackup() && !loadingBackup_ && RestoreFromBackup()) return true;
  } else if (recovering_ == 0) {
    // A missing file may be the trace of a save cut short after the previous
    // file was kept and before the new one was renamed into place: the new
    // one is complete in the temporary file, the previous one is the backup.
    if (RestoreFromTemporary()) return true;
    if (KeepBackup() && FileExists(BackupPath()) && RestoreFromBackup(false)) return true;
  }
  if (recovering_ > 0) {
    // Only the outermost load writes a fresh file: the temporary file may
    // still hold the newest complete save, and a save would overwrite it.
    Reset();
    loaded_ = true;
    loadFailed_ = true;
    return false;
  }
  Recreate(true);
  return false;
}

bool GameRMS::SetAside(const std::string& path) {
  const std::string kept = NextNumberedPath();
  if (!RenameFile(path, kept)) {
    LOG(MSG_ERROR) << "Unable to keep the damaged save " << path;
    return false;
  }
  LOG(MSG_WARNING) << "The damaged save " << path << " is kept as " << kept;
  return true;
}

void GameRMS::Recreate(bool failed) {
  Reset();
  // The store counts as loaded before the save, or the fresh file would
  // never be written.
  loaded_ = true;
  Save();
  loadFailed_ = failed;
}

void GameRMS::ResetAndRestore() {
  Reset();
  if (restoring_ || !RestoreOnParseFailure()) return;
  if (RestoreFromBackup() || (recovering_ == 0 && RestoreFromTemporary())) loadFailed_ = false;
}

bool GameRMS::RestoreFromBackup(bool report) {
  const std::string backup = BackupPath();
  if (backup.empty() || util::EqualsNoCase(backup, savePath_)) return false;
  if (FileExists(backup) && RenameFile(backup, savePath_)) {
    restoring_ = true;
    ++recovering_;
    const bool outer = loadingBackup_;
    loadingBackup_ = true;
    Load();
    loadingBackup_ = outer;
    --recovering_;
    if (!loadFailed_) {
      if (report) {
        // The damage was logged as an error when it was found; the restore
        // is how the game recovered from it.
        LOG(MSG_WARNING) << "Savegame successfully restored from backup";
        ShowCorruptMessage(true);
      } else {
        LOG(MSG_WARNING) << "The save file was missing; restored it from " << backup;
      }
      loadFailed_ = false;
      return true;
    }
    LOG(MSG_ERROR) << "Restoring savegame from backup failed";
    ShowCorruptMessage(false);
    return false;
  }
  LOG(MSG_ERROR) << "Cannot find backup file";
  if (!restoring_) ShowCorruptMessage(false);
  return false;
}

bool GameRMS::RestoreFromTemporary() {
  const std::string temp = TempPath();
  if (!FileExists(temp)) return false;
  {
    vfs::FileBuffer probe;
    if (ReadVerified(temp, probe) != ReadResult::kGood) {
      // Never complete: the save it belonged to did not replace anything.
      LOG(MSG_WARNING) << "Discarding unfinished save " << temp;
      std::remove(temp.c_str());
      return false;
    }
  }
  if (!RenameFile(temp, savePath_)) return false;
  LOG(MSG_WARNING) << "Completing an interrupted save from " << temp;
  ++recovering_;
  Load();
  --recovering_;
  return !loadFailed_;
}

void GameRMS::FinishInterruptedSave() {
  // A save cut short after its temporary file was complete but before the
  // previous file was kept: the temporary file is the newest save, and the
  // renames it was waiting for are done now. A missing or damaged main file
  // is left to the recovery of Load, which tries the temporary file first.
  const std::string temp = TempPath();
  if (!FileExists(temp)) return;
  bool flat = false;
  {
    vfs::FileBuffer main;
    if (ReadVerified(savePath_, main) != ReadResult::kGood) return;
    flat = LoadU32(main.GetData()) == LegacyMagic();
  }
  {
    vfs::FileBuffer probe;
    if (ReadVerified(temp, probe) != ReadResult::kGood) {
      LOG(MSG_WARNING) << "Discarding unfinished save " << temp;
      std::remove(temp.c_str());
      return;
    }
  }
  if (flat && UseChunkedFormat()) RenameFile(savePath_, OldPath());
  else if (KeepBackup()) RenameFile(savePath_, BackupPath());
  if (RenameFile(temp, savePath_)) LOG(MSG_WARNING) << "Completing an interrupted save from " << temp;
}

void GameRMS::ShowSaveFailedMessage() {
  std::u16string caption = Text("SAVE_FAILED_HEADER");
  std::u16string text = Text("SAVE_FAILED_MSG");
  if (caption.empty()) caption = Widen("Saving Failed");
  if (text.empty())
    text = Widen("The game could not be saved. What you did since the last save is lost when the game ends.");
  if (!saveFailure_.empty()) {
    // Appended in two steps: GCC 12 takes the inlined concatenation of a
    // literal and a temporary for an overlapping copy (-Wrestrict).
    text += u'\n';
    text += util::ToWide(saveFailure_);
  }
  GetHooks().MessageBox(caption, text);
}

void GameRMS::ShowCorruptMessage(bool recovered) {
  std::u16string caption, text;
  if (recovered) {
    caption = Text("CORRUPT_SAVE_RECOVERED_HEADER");
    text = Text("CORRUPT_SAVE_RECOVERED_MSG");
    if (caption.empty()) caption = Text("CORRUPT_SAVE_HEADER");
    if (text.empty()) text = Text("CORRUPT_SAVE_MSG");
    if (caption.empty()) caption = Widen("Saved Game Corrupted");
    if (text.empty()) text = Widen("Your profile has been corrupted and successfully restored from backup.");
  } else {
    caption = Text("CORRUPT_SAVE_HEADER");
    text = Text("CORRUPT_SAVE_MSG");
    if (caption.empty()) caption = Widen("Saved Game Corrupted");
    if (text.empty()) text = Widen("Your profile has been corrupted, and is being reset.");
  }
  GetHooks().MessageBox(caption, text);
}

// ------------------------------------------------------------------ parse

bool GameRMS::ReadProfileSlot(vfs::FileBuffer& buffer, int target, uint32_t storedSize) {
  ProfileSlot& slot = slots_[target];
  ResetSlot(slot);
  const uint32_t start = buffer.GetPosition();
  const uint32_t copy = storedSize <= kSlotSize ? storedSize : kSlotSize;
  if (res::BytesLeft(buffer) < copy) {
    buffer.SetPosition(buffer.GetSize());
    SetError(kErrorTruncated);
    return false;
  }
  if (copy > 0) buffer.Read(&slot, copy);
  if (storedSize > kSlotSize) {
    const uint64_t end = static_cast<uint64_t>(start) + storedSize;
    buffer.SetPosition(end < buffer.GetSize() ? static_cast<uint32_t>(end) : buffer.GetSize());
  }
  if (!ReadChunkBlock(buffer, target)) {
    SetError(kErrorFormat);
    return false;
  }
  if (!LoadProfileChunks(buffer, target)) {
    SetError(kErrorFormat);
    return false;
  }
  return true;
}

bool GameRMS::ReadSaveData(vfs::FileBuffer& buffer) {
  buffer.SetPosition(0);
  if (buffer.GetSize() < 12) {
    SetError(kErrorTooShort);
    return false;
  }
  const uint8_t* data = buffer.GetData();
  const uint32_t w0 = LoadU32(data), w1 = LoadU32(data + 4), w2 = LoadU32(data + 8);

  if (w0 == LegacyMagic()) {
    legacyFile_ = true;
    if (!buffer.Read(&header_, kHeaderSize)) {
      SetError(kErrorTruncated);
      return false;
    }
    if (header_.version != LegacyVersion() || header_.magic != LegacyMagic()) {
      SetError(kErrorFormat);
      return false;
    }
    if (!buffer.Read(slots_.get(), kAllSlotsSize)) {
      SetError(kErrorFormat);
      return false;
    }
    if (header_.profileCount > kMaxProfiles) header_.profileCount = kMaxProfiles;
    if (header_.profileCount < 0) header_.profileCount = 0;
    if (header_.currentProfile > 0 && header_.currentProfile >= header_.profileCount)
      header_.currentProfile = header_.profileCount - 1;
  } else {
    if (w2 != kChunkedMagic || !UseChunkedFormat()) {
      SetError(kErrorFormat);
      return false;
    }
    legacyFile_ = false;
    buffer.SetPosition(8);
    // The stored header may be shorter (the rest keeps its reset values) or
    // longer (the rest is skipped) than this program's.
    const uint32_t headerBytes = w0 <= kHeaderSize ? w0 : kHeaderSize;
    if (res::BytesLeft(buffer) < w0 || (headerBytes > 0 && !buffer.Read(&header_, headerBytes))) {
      SetError(kErrorTruncated);
      return false;
    }
    buffer.Skip(w0 - headerBytes);
    if (header_.version != kChunkedVersion || header_.magic != kChunkedMagic) {
      SetError(kErrorFormat);
      return false;
    }
    const int32_t stored = header_.profileCount;
    int kept = 0, skipped = 0;
    for (int32_t k = 0; k < stored; ++k) {
      ChunkReader reader(buffer);
      const int head = reader.Next();
      if (head < 0) {
        SetError(kErrorTruncated);
        return false;
      }
      if (kept >= kMaxProfiles) {
        if (head == 0) {
          SetError(kErrorFormat);
          return false;
        }
        reader.Skip();
        LOG(MSG_ERROR) << "Too many profiles to load (" << k << " vs " << kMaxProfiles
                       << "); discarding extra profile!!";
        continue;
      }
      if (ReadProfileSlot(buffer, kept, w1)) {
        ++kept;
        continue;
      }
      if (head == 0) {
        SetError(kErrorTruncated);
        return false;
      }
      reader.Skip();
      LOG(MSG_WARNING) << "Skipping profile " << k << " because it failed to load!!";
      ++skipped;
    }
    if (skipped > 0 && kept == 0) {
      SetError(kErrorFormat);
      return false;
    }
    // The slot a failed profile was read into last holds a part of it.
    if (kept < kMaxProfiles && skipped > 0) ResetSlot(slots_[kept]);
    header_.profileCount = kept;
    if (header_.currentProfile >= kept) header_.currentProfile = kept > 0 ? kept : 0;
  }

  if (!ReadChunkBlock(buffer, -1)) {
    SetError(kErrorFormat);
    return false;
  }
  if (!LoadRecord(buffer)) {
    SetError(kErrorFormat);
    return false;
  }
  return true;
}

// ------------------------------------------------------------------- save

bool GameRMS::SerialiseTo(util::MemoryFile& file) {
  if (UseChunkedFormat()) {
    header_.magic = kChunkedMagic;
    header_.version = kChunkedVersion;
    if (!res::WriteU32(file, kHeaderSize) || !res::WriteU32(file, kSlotSize) || !file.Write(&header_, kHeaderSize))
      return false;
    const int count = header_.profileCount < kMaxProfiles ? header_.profileCount : kMaxProfiles;
    for (int p = 0; p < count; ++p) {
      ChunkWriter writer(file);
      if (!writer.Begin() || !file.Write(&slots_[p], kSlotSize) || !WriteChunkBlock(file, p) ||
          !SaveProfileChunks(file, p) || !writer.End())
        return false;
    }
  } else {
    if (header_.profileCount > kMaxProfiles) header_.profileCount = kMaxProfiles;
    if (header_.profileCount < 0) header_.profileCount = 0;
    if (header_.currentProfile > 0 && header_.currentProfile >= header_.profileCount)
      header_.currentProfile = header_.profileCount - 1;
    if (!file.Write(&header_, kHeaderSize) || !file.Write(slots_.get(), kAllSlotsSize)) return false;
  }
  return WriteChunkBlock(file, -1) && SaveRecord(file);
}

bool GameRMS::WriteSaveData(util::MemoryFile& file) {
  if (SerialiseTo(file)) return true;
  SetError(kErrorWrite);
  return false;
}

bool GameRMS::Save() {
  std::lock_guard<std::recursive_timed_mutex> lock(SaveLock());
  if (!loaded_) return false;
  WaitForWrite();
  return Report(WriteStore());
}

bool GameRMS::SaveInBackground() {
  std::lock_guard<std::recursive_timed_mutex> lock(SaveLock());
  if (!loaded_) return false;
  WaitForWrite();
  util::MemoryFile memory;
  memory.Open();
  if (!Serialise(memory)) return Report(false);
  const auto* bytes = static_cast<const uint8_t*>(memory.GetBuffer());
  const auto data = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + memory.GetSize());
  pendingPlan_ = PlanCommit();
  try {
    pendingWrite_ = std::async(std::launch::async,
                               [plan = pendingPlan_, data] { return Commit(plan, data->data(), data->size()); });
  } catch (const std::system_error& e) {
    // No thread to be had: written here, as Save writes.
    LOG(MSG_WARNING) << "The save is written in the frame: no thread for it (" << e.what() << ")";
    return Report(TakeCommit(pendingPlan_, Commit(pendingPlan_, data->data(), data->size())));
  }
  return true;
}

bool GameRMS::WaitForWrite() {
  std::lock_guard<std::recursive_timed_mutex> lock(SaveLock());
  if (!pendingWrite_.valid()) return true;
  const CommitResult result = pendingWrite_.get();
  return Report(TakeCommit(pendingPlan_, result));
}

void GameRMS::PollWrite() {
  std::unique_lock<std::recursive_timed_mutex> lock(SaveLock(), std::try_to_lock);
  // Another thread saving takes the outcome itself.
  if (!lock.owns_lock() || !pendingWrite_.valid()) return;
  if (pendingWrite_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) WaitForWrite();
}

bool GameRMS::Report(bool saved) {
  if (saved) {
    saveFailureShown_ = false;
  } else if (!saveFailureShown_) {
    // Progress that cannot be saved is lost at the end of the game: the
    // player hears of it while still playing, once for a run of failures.
    saveFailureShown_ = true;
    ShowSaveFailedMessage();
  }
  OnSaveOutcome(saved);
  return saved;
}

bool GameRMS::Serialise(util::MemoryFile& memory) {
  saveFailure_.clear();
  if (!WriteSaveData(memory)) {
    saveFailure_ = savePath_ + ": the store's data could not be serialised";
    return false;
  }
  WriteChecksum(memory);
  if (WriteContainer() && !PackContainer(memory)) {
    saveFailure_ = savePath_ + ": the store could not be packed";
    return false;
  }
  return true;
}

bool GameRMS::WriteStore() {
  util::MemoryFile memory;
  memory.Open();
  if (!Serialise(memory)) return false;
  const CommitPlan plan = PlanCommit();
  return TakeCommit(plan, Commit(plan, static_cast<const uint8_t*>(memory.GetBuffer()), memory.GetSize()));
}

GameRMS::CommitPlan GameRMS::PlanCommit() {
  CommitPlan plan;
  plan.temp = TempPath();
  plan.save = savePath_;
  plan.old = OldPath();
  plan.backup = BackupPath();
  plan.firstChunked = legacyFile_ && UseChunkedFormat();
  plan.keepBackup = KeepBackup();
  return plan;
}

GameRMS::CommitResult GameRMS::Commit(const CommitPlan& plan, const uint8_t* bytes, size_t size) {
  CommitResult result;
  {
    util::FileIO file;
    errno = 0;
    if (!file.Open(plan.temp, util::AbstractFile::kWrite | util::AbstractFile::kBinary)) {
      result.error = kErrorTempFile;
      result.failure = plan.temp + ": " + std::strerror(errno);
      LOG(MSG_ERROR) << "Unable to create the save file " << result.failure;
      return result;
    }
    // The new file must be whole on disk before anything is renamed, so that
    // a crash at any moment leaves a complete save behind.
    errno = 0;
    const bool written = file.Write(bytes, static_cast<uint32_t>(size)) && file.Sync();
    const int reason = errno;
    file.Close();
    if (!written) {
      result.error = kErrorWrite;
      result.failure = plan.temp + ": " + std::strerror(reason);
      LOG(MSG_ERROR) << "Unable to write the save file " << result.failure;
      std::remove(plan.temp.c_str());
      return result;
    }
  }
  if (util::FileExists(plan.save)) {
    // Keeping the previous file can fail (the new one then replaces it all
    // the same, in one step).
    if (plan.firstChunked) RenameNow(plan.save, plan.old);
    else if (plan.keepBackup) RenameNow(plan.save, plan.backup);
  }
  if (!RenameNow(plan.temp, plan.save)) {
    // The complete new file stays as the temporary file; the next load
    // finishes the save from it.
    result.error = kErrorWrite;
    result.failure = plan.save + ": " + std::strerror(errno);
    return result;
  }
  result.written = true;
  return result;
}

bool GameRMS::TakeCommit(const CommitPlan& plan, const CommitResult& result) {
  if (!result.written) {
    SetError(result.error);
    saveFailure_ = result.failure;
    return false;
  }
  if (plan.firstChunked) legacyFile_ = false;
  return true;
}

std::string GameRMS::NextNumberedPath() {
  // One counter for the run; a number whose name is taken (by any file,
  // readable or not) is passed over.
  static int counter = 1;
  std::string name;
  std::error_code error;
  do name = savePath_ + "_" + std::to_string(counter++);
  while (std::filesystem::exists(name, error));
  return name;
}

bool GameRMS::SaveNumberedCopy(std::string* outName) {
  const std::string name = NextNumberedPath();
  const std::string kept = savePath_;
  // A copy does not replace a flat-form file, which must still go to its
  // ".old" companion when the store itself is first saved.
  const bool legacy = legacyFile_;
  savePath_ = name;
  const bool saved = Save();
  savePath_ = kept;
  legacyFile_ = legacy;
  if (outName) *outName = name;
  return saved;
}
