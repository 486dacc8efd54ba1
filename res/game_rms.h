#pragma once
// The record store: the settings, up to 7 player profiles and every saved game
// in one checksummed file in the per-user save folder. The fixed part of the
// file (a 308-byte header and seven 40772-byte profile slots) is kept in memory
// byte for byte; registered save chunks add variable data per profile and for
// the whole store. The framework's store derives from this class and overrides
// its hooks (chunks, error popups, profile events).

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "core/meta_factory.h"
#include "res/chunk.h"
#include "res/vfs.h"

class GameRMS {
 public:
  static constexpr uint32_t kHeaderSize = 308;
  static constexpr uint32_t kSlotSize = 40772;
  static constexpr int kMaxProfiles = 7;
  static constexpr uint32_t kFieldSize = 250;
  static constexpr uint32_t kRecordCount = 2000;
  static constexpr uint32_t kProfileValueCount = 3000;
  static constexpr uint32_t kWordCount = 1000;

  // The chunked form's header ('QKSF', version 136) and its file head: the
  // stored header size and slot size come first, so the checksum sits at
  // file offset 20 there and at offset 12 in the flat form.
  static constexpr uint32_t kChunkedMagic = FourCC("QKSF");
  static constexpr uint32_t kChunkedVersion = 136;
  static constexpr uint32_t kChunkedChecksumOffset = 20;
  static constexpr uint32_t kFlatChecksumOffset = 12;
  // The bytes 't', 'o', 'f', 'd' on disk.
  static constexpr uint32_t kLegacyMagic = FourCC("dfot");
  static constexpr uint32_t kLegacyVersion = 135;
  // The id of the outer chunk of a chunk block.
  static constexpr uint32_t kBlockId = FourCC("QKSC");
  static constexpr uint32_t kContainerMagic = FourCC("QKCF");
  static constexpr uint32_t kContainerTrailer = FourCC("QKCE");
  static constexpr uint32_t kContainerHeaderSize = 32;

  // Header flag bits.
  static constexpr uint32_t kFlagSystemCursor = 0x01;
  static constexpr uint32_t kFlagFullscreen = 0x02;
  static constexpr uint32_t kFlagHints = 0x04;
  static constexpr uint32_t kFlagNotifications = 0x08;
  static constexpr uint32_t kDefaultFlags = kFlagFullscreen | kFlagNotifications;
  // Profile flag bits.
  static constexpr uint32_t kProfileCheat = 0x01;
  static constexpr uint32_t kProfileFullscreen = 0x02;

  // Codes passed to SetError.
  enum Error : int {
    kErrorTooShort = 4,       // file shorter than 12 bytes
    kErrorFormat = 5,         // unknown format, wrong version or unreadable content
    kErrorChecksum = 6,
    kErrorTruncated = 9,
    kErrorTempFile = 10,      // the temporary file cannot be created
    kErrorWrite = 11,         // serialising or writing failed
    kErrorNameEmpty = 12,
    kErrorNameTooLong = 13,
    kErrorNameAllSpace = 14,
    kErrorNameDuplicate = 15,
  };

  struct Header {
    uint32_t magic;
    uint32_t version;
    uint32_t reserved0;
    uint32_t checksum;
    uint32_t flags;
    uint8_t reserved1[16];
    float soundVolume;  // 0 to 100
    float musicVolume;
    float voiceVolume;
    char language[kFieldSize];
    uint8_t padding[2];
    int32_t profileCount;
    int32_t currentProfile;
  };

  struct ProfileSlot {
    char name[kFieldSize];
    char language[kFieldSize];  // the language when the profile was created
    char text[kFieldSize];      // the second text given at creation
    uint8_t padding[2];
    uint32_t records[kRecordCount][3];
    int32_t values[kProfileValueCount];
    uint32_t words[kWordCount];
    uint32_t flags;
    uint8_t reserved[16];
  };

  // The head of the compressed container form.
  struct ContainerHeader {
    uint32_t magic;
    uint32_t checksum;  // util::HashBytes of the compressed bytes
    uint32_t method;    // 0: zlib
    uint8_t reserved[12];
    uint32_t compressedLength;
    uint32_t uncompressedLength;
  };

  // Services of other subsystems that the store calls when they are present:
  // the localised text table, the window handler's message box and the
  // language manager's choice of line-break rules. Without them the texts are
  // the fallbacks, no box is shown and the language is only stored.
  class Hooks {
   public:
    virtual ~Hooks() = default;
    // The localised text of a key; empty when the table has none.
    virtual std::u16string Text(const char* /*key*/) { return {}; }
    virtual void MessageBox(const std::u16string& /*caption*/, const std::u16string& /*text*/) {}
    // The store's language was set.
    virtual void LanguageChanged(const std::string& /*name*/) {}
  };

  // savePath is saveFolder (which ends with a separator, or is empty for the
  // current folder) followed by the application's save-file name.
  GameRMS(const std::string& saveFolder, const std::string& saveFileName);
  virtual ~GameRMS();
  GameRMS(const GameRMS&) = delete;
  GameRMS& operator=(const GameRMS&) = delete;

  // The application's store, or null when there is none.
  static GameRMS* Instance();
  static void SetInstance(GameRMS* store);

  // The save of the forced end of a game that does not answer, from a thread
  // of its own while the game may be stuck anywhere: saves the application's
  // store when there is one and it has loaded. A save in progress is waited
  // for up to the wait; the store's release and its removal as the
  // application's store wait for this save.
  enum class ForcedSave { kNoStore, kSaved, kNotSaved };
  static ForcedSave SaveInstanceWithin(std::chrono::milliseconds wait);

  // The installer keeps the object alive while it is installed; null goes
  // back to the defaults.
  static void SetHooks(Hooks* hooks);
  static Hooks& GetHooks();

  // The access code of the hidden cheat mode: a profile whose name begins
  // with it, in any case, is a cheat profile. A setting of the application;
  // empty switches cheat profiles off.
  static void SetCheatProfileName(const std::string& name);
  static const std::string& CheatProfileName();

  // ---- virtual operations (the framework's and the game's stores override them)

  // A set-up hook run once after construction; does nothing here.
  virtual void Setup() {}
  // Releases every registered chunk and deletes the ones that do not persist;
  // Save does nothing afterwards.
  virtual void ReleaseChunks();
  // Reads the save file, or recovers or recreates it; the store is usable
  // afterwards in every case. False when the file's own data could not be used.
  virtual bool Load();
  // Writes the store; nothing happens until a Load has run. True when the new
  // file is in place. One save at a time in the process: a save waits for
  // one in progress on another thread.
  virtual bool Save();
  // Serialises the store now and puts the file in place on a thread of its
  // own, since waiting for the disk can cost a frame a tenth of a second
  // when other programs write. Until that write is over the previous file
  // is the save; every later save, load, numbered copy or release of this
  // store waits for it first. False when the store is not loaded or cannot
  // be serialised (told as Save tells it); a write that fails is told when
  // PollWrite finds it over, or WaitForWrite or any of those next looks.
  bool SaveInBackground();
  // Waits for the write SaveInBackground started, if one is under way, and
  // tells its outcome as Save tells its own. True unless that write failed.
  bool WaitForWrite();
  // Tells the outcome of that write once it is over, without waiting (each
  // frame of the game looks).
  void PollWrite();
  virtual void SetError(int code) { (void)code; }
  virtual bool SettingsPerProfile() { return false; }
  virtual bool AddProfile(const std::string& name, const std::string& language, const std::string& text);
  virtual bool IsValidName(const std::string& name);
  // IsValidName of the UTF-8 form.
  virtual bool IsValidNameW(std::u16string_view name);
  virtual bool SetCheatFlag(bool on);
  virtual bool AllowCheatFlag() { return false; }
  virtual bool OnProfileChosen(int index) {
    (void)index;
    return true;
  }
  virtual void OnProfileSelected(int index) { (void)index; }
  virtual void ClearProfile(int index) { (void)index; }
  // The store's own global data after the global chunk block.
  virtual bool LoadRecord(vfs::FileBuffer& buffer) {
    (void)buffer;
    return true;
  }
  virtual bool SaveRecord(util::AbstractFile& file) {
    (void)file;
    return true;
  }
  virtual void OnProfileDeleted(int index) { (void)index; }
  virtual void OnResetAll() {}
  virtual uint32_t LegacyMagic() { return kLegacyMagic; }
  virtual uint32_t LegacyVersion() { return kLegacyVersion; }
  virtual bool UseChunkedFormat() { return false; }
  virtual bool WriteContainer() { return false; }
  virtual uint32_t ContainerField() { return 0; }
  virtual bool KeepBackup() { return true; }
  // A damaged file (the save or its backup) is renamed to the next numbered
  // copy before anything can replace it, so that no save is ever lost to a
  // recovery; off, a damaged file that fails its checksum is deleted.
  virtual bool KeepCorruptCopy() { return true; }
  // A file that passes its checksum but cannot be parsed is damaged too: the
  // backup is tried before the store falls back to defaults.
  virtual bool RestoreOnParseFailure() { return true; }
  // Renames from to to, replacing to; false when the rename failed.
  virtual bool RenameFile(const std::string& from, const std::string& to);
  // RenameFile's work, on any thread.
  static bool RenameNow(const std::string& from, const std::string& to);
  virtual bool FileExists(const std::string& path);
  virtual std::string BackupPath() { return savePath_ + "_"; }
  virtual float DefaultMusicVolume() { return 100.0f; }
  virtual float DefaultSoundVolume() { return 100.0f; }
  virtual float DefaultVoiceVolume() { return 100.0f; }
  // The store's own data of one profile, after the profile's chunk block.
  virtual bool LoadProfileChunks(vfs::FileBuffer& buffer, int index) {
    (void)buffer;
    (void)index;
    return true;
  }
  virtual bool SaveProfileChunks(util::AbstractFile& file, int index) {
    (void)file;
    (void)index;
    return true;
  }
  virtual bool Uncompress(const ContainerHeader& header, const uint8_t* source, std::vector<uint8_t>& out);
  virtual bool Compress(util::MemoryFile& file, ContainerHeader& header, std::vector<uint8_t>& out);
  virtual void ShowCorruptMessage(bool recovered);
  // Tells the player that a save failed (the file and the system's reason):
  // once for a run of failed saves, again only after a save succeeded.
  virtual void ShowSaveFailedMessage();
  // Every save's outcome once known, whether its file was written at once
  // or on the thread: the game keeps the last one for its exit status.
  virtual void OnSaveOutcome(bool saved) { (void)saved; }
  virtual void ResetAndRestore();

  // ---- store

  // Fills the header and all slots with defaults and tells every chunk.
  void Reset();
  // Saves a copy to savePath + "_" + n, n the next free number of this run.
  bool SaveNumberedCopy(std::string* outName = nullptr);

  // ---- chunks

  // Takes the chunk into the write order; the store deletes it when it
  // releases its chunks, unless it persists. False for null, for a chunk
  // already listed and for an id already in use.
  bool RegisterChunk(GameRMSChunk* chunk);
  // A listed chunk of the id, else one made by the chunk-kind factory (kept
  // by the store until it releases its chunks, not listed), else null.
  GameRMSChunk* FindChunk(uint32_t id);
  // Chunk kinds made on demand, filed under util::HashNoCase of their name.
  using ChunkFactory = num::MetaFactory0<GameRMSChunk>;
  static ChunkFactory& ChunkKinds();
  // A chunk block of a profile, or of the whole store for profile -1.
  bool WriteChunkBlock(util::AbstractFile& file, int profile);
  bool ReadChunkBlock(vfs::FileBuffer& buffer, int profile);
  size_t GetChunkCount() const { return chunks_.size(); }

  // ---- profiles

  void SelectProfile(int index);
  void DeleteProfile(int index);
  // The current slot, or null.
  ProfileSlot* GetCurrentProfile();
  std::string GetProfileName();
  std::string GetProfileNameAt(int index);
  bool ProfileNameExists(std::string_view name);
  bool ProfileNameExistsW(std::u16string_view name);
  bool IsCheatProfile();
  int32_t GetProfileValue(int index);
  void SetProfileValue(int index, int32_t value);
  int GetProfileCount() const { return header_.profileCount; }
  // The stored current index, which may lie outside the profiles.
  int GetCurrentIndex() const { return header_.currentProfile; }

  // ---- settings

  bool IsFullscreen();
  void SetFullscreen(bool on);
  bool UseSystemCursor() const { return (header_.flags & kFlagSystemCursor) != 0; }
  void SetUseSystemCursor(bool on) { SetHeaderFlag(kFlagSystemCursor, on); }
  bool HintsOn() const { return (header_.flags & kFlagHints) != 0; }
  void SetHintsOn(bool on) { SetHeaderFlag(kFlagHints, on); }
  bool NotificationsOn() const { return (header_.flags & kFlagNotifications) != 0; }
  void SetNotificationsOn(bool on) { SetHeaderFlag(kFlagNotifications, on); }
  float GetSoundVolume() const { return header_.soundVolume; }
  void SetSoundVolume(float v) { header_.soundVolume = v; }
  float GetMusicVolume() const { return header_.musicVolume; }
  void SetMusicVolume(float v) { header_.musicVolume = v; }
  float GetVoiceVolume() const { return header_.voiceVolume; }
  void SetVoiceVolume(float v) { header_.voiceVolume = v; }
  std::string GetLanguage() const;
  void SetLanguage(const std::string& name);

  // ---- state

  const std::string& GetSavePath() const { return savePath_; }
  // Why the last Save failed: the file it could not write or rename and the
  // system's reason ("<path>: Read-only file system"); empty after a good one.
  const std::string& GetSaveFailure() const { return saveFailure_; }
  const std::string& GetSaveFolder() const { return saveFolder_; }
  bool IsLoaded() const { return loaded_; }
  bool IsRestoring() const { return restoring_; }
  bool LoadFailed() const { return loadFailed_; }
  // True when the file was read in the flat form (and until the first
  // chunked save replaces it).
  bool IsLegacyFile() const { return legacyFile_; }
  Header& GetHeader() { return header_; }
  ProfileSlot& GetSlot(int index) { return slots_[index]; }

  // The companion files: the file being written and the flat-form file kept
  // when it is first replaced.
  std::string TempPath() const { return StemPath() + ".tmp"; }
  std::string OldPath() const { return StemPath() + ".old"; }
  // savePath + "_" + n for the next n of this run that names no file; the
  // numbered copies and the damaged files set aside take these names.
  std::string NextNumberedPath();

 protected:
  // report: a corrupt-save message tells the player of the outcome; a save
  // the player removed and its backup replaced is restored without one.
  bool RestoreFromBackup(bool report = true);
  // Renames a damaged file to the next numbered copy; false when it stays.
  bool SetAside(const std::string& path);
  // Finishes a save that was cut short after its new file was complete: a
  // temporary file that passes its checksum is renamed into place and loaded.
  bool RestoreFromTemporary();
  void FinishInterruptedSave();
  bool ReadSaveData(vfs::FileBuffer& buffer);
  bool WriteSaveData(util::MemoryFile& file);

 private:
  enum class ReadResult { kNothing, kCorrupt, kGood };

  // Reads a whole file, unpacks a container and checks the checksum (the
  // field is 0 in the buffer afterwards).
  ReadResult ReadVerified(const std::string& path, vfs::FileBuffer& buffer);
  bool VerifyChecksum(vfs::FileBuffer& buffer);
  bool UnpackContainer(vfs::FileBuffer& buffer);
  bool PackContainer(util::MemoryFile& file);
  void WriteChecksum(util::MemoryFile& file);
  // Where a serialised store goes: decided when it is handed over, so that
  // a write on the thread reads nothing of the store.
  struct CommitPlan {
    std::string temp, save, old, backup;
    bool firstChunked = false;  // the flat-form file is kept as ".old"
    bool keepBackup = false;
  };
  struct CommitResult {
    bool written = false;
    int error = 0;
    std::string failure;
  };
  CommitPlan PlanCommit();
  // Writes the bytes to the temporary file, makes them durable and renames
  // the file into place, keeping the previous file; on any thread.
  static CommitResult Commit(const CommitPlan& plan, const uint8_t* bytes, size_t size);
  // The outcome into the store's error and failure text.
  bool TakeCommit(const CommitPlan& plan, const CommitResult& result);
  // Serialises, checksums and packs the store; false (its failure noted)
  // when it cannot.
  bool Serialise(util::MemoryFile& memory);
  // Serialises, packs and commits the store; Save reports its failure.
  bool WriteStore();
  // Tells the player of a failed save once for a run of them.
  bool Report(bool saved);
  void Recreate(bool failed);
  bool ReadProfileSlot(vfs::FileBuffer& buffer, int target, uint32_t storedSize);
  bool SerialiseTo(util::MemoryFile& file);
  void ResetSlot(ProfileSlot& slot);
  void SetHeaderFlag(uint32_t bit, bool on);
  void DeleteChunks();
  std::string StemPath() const;

  static GameRMS* instance_;

  Header header_{};
  std::unique_ptr<ProfileSlot[]> slots_;
  std::string saveFolder_;
  std::string savePath_;
  std::string saveFailure_;
  bool loaded_ = false;
  bool restoring_ = false;
  // A load of the backup renamed into place runs: that load does not look
  // for the backup again.
  bool loadingBackup_ = false;
  // The player was told of the failed save; cleared by a good save.
  bool saveFailureShown_ = false;
  bool loadFailed_ = false;
  bool legacyFile_ = true;
  // Depth of the loads that a recovery runs, so that a recovery does not
  // start another one from inside.
  int recovering_ = 0;
  std::vector<GameRMSChunk*> chunks_;
  std::vector<std::unique_ptr<GameRMSChunk>> createdChunks_;
  // The write SaveInBackground started, and where it goes.
  std::future<CommitResult> pendingWrite_;
  CommitPlan pendingPlan_;
};
