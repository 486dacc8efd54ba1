#pragma once
// Reads the files of the rooms that may come next on a worker thread, so the
// main thread finds them in memory: the file system's preload cache, which
// the loader becomes once it exists. The thread reads bytes and inflates
// compressed archive entries, and decodes the pictures among them (PNG,
// JPEG, TGA and BMP files) so that the main thread, which decodes every
// other picture itself, only makes their textures. It never uses the file
// system or an archive's own handle.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tzk_thread.h"
#include "platform/gfx/image/image_file.h"
#include "res/vfs.h"

namespace vfs {

class BackgroundLoader : public PreloadCache {
 public:
  static BackgroundLoader& Instance();

  BackgroundLoader(const BackgroundLoader&) = delete;
  BackgroundLoader& operator=(const BackgroundLoader&) = delete;

  void Start();
  // Ends the thread (waiting for a read in progress, never killing it),
  // closes the loader's archive handles and flushes everything.
  void Stop();
  bool IsStarted() const;

  // Queues the files of one group (a room); png, jpg and tga names prefer a
  // ".dds" file of the same name. The number of names queued or already held.
  int QueueFiles(const std::vector<std::string>& names, const std::string& group);
  // Queues them as QueueFiles does, for the group read before every other
  // (the room about to be entered): its files are read first and one after
  // the other, without the pause between passes, while cancels and flushes
  // keep it (ranked among the wanted groups where they put it). The last
  // group so queued is the one.
  int QueueFilesFirst(const std::vector<std::string>& names, const std::string& group);
  // Used by FileSystem::LoadFile: a fresh copy of a file read ahead, made in
  // the buffer's own storage; the file stays held until it is flushed or
  // dropped.
  bool TakeFile(const std::string& name, FileBuffer& out) override;
  // Used by FileSystem::LoadFile after it read a file itself.
  void DropFile(const std::string& name) override;
  // The picture the thread decoded from a file it read ahead, given out
  // once (the texture made of it keeps the pixels) to a caller that holds
  // the same bytes; null when the file was not read ahead, is no picture
  // the thread decodes, did not decode, was given out already, or the
  // caller's bytes differ. The file's bytes stay held as TakeFile says.
  std::shared_ptr<const platform::gfx::ImageRecord> TakePicture(const std::string& name, const uint8_t* bytes,
                                                                uint32_t size);
  // Brackets the reads of the loading thread so the loader yields the disk.
  void SetMainThreadReading(bool on) override;
  // Drops every file read ahead except those of the groups to keep, and
  // everything still queued. Null or empty keeps nothing.
  void Flush(const std::vector<std::string>* keepGroups = nullptr);
  // Takes every queued file out whose group is not one to keep (null or
  // empty keeps none); what was read ahead stays, but the decoded pictures
  // of other groups are let go (their bytes stay): the rooms that may come
  // next are the ones to keep, and their pixels are what costs memory.
  void CancelQueuedExcept(const std::vector<std::string>* keepGroups = nullptr);

  // The most the read-ahead holds, in bytes (files and decoded pictures
  // together): the thread reads the next file only when it fits, letting
  // go first what it holds of rooms no longer wanted (those the last
  // cancel or flush did not keep and no queueing asked for since), oldest
  // first, then the decoded pictures of wanted rooms asked for after the
  // file's own (in the order the cancel kept them, then as queued). A file larger than the whole bound is left to the main thread;
  // a picture that does not fit stays undecoded. The pixels of a few rooms
  // would otherwise pile up faster than any room takes them.
  static constexpr size_t kDefaultHeldLimit = size_t{32} << 20;
  void SetHeldLimit(size_t bytes);
  size_t GetHeldLimit() const;

  // State for tests and the memory overlay.
  size_t GetQueuedCount() const;
  size_t GetDoneCount() const;
  // Decoded pictures held, and given out by TakePicture since the start.
  size_t GetPictureCount() const;
  size_t GetPicturesTaken() const;
  // Bytes held: the files' and the decoded pictures'.
  size_t GetHeldBytes() const;
  // The most GetHeldBytes was since the start (or the last reset).
  size_t GetPeakHeldBytes() const;
  void ResetPeakHeldBytes();
  bool IsQueued(const std::string& name) const;
  bool IsDone(const std::string& name) const;
  // Queued or being read.
  bool IsPending(const std::string& name) const;
  // A decoded picture of the file is held (not yet given out).
  bool HasPicture(const std::string& name) const;
  // The priority asked of the thread; kNormal without a thread.
  util::Thread::Priority GetThreadPriority() const;
  int GetMainReadDepth() const;
  bool IsBusy() const;
  // Nothing more is read for now: no file is being read and none is queued,
  // or the next one waits for room that only a taken or cancelled room
  // gives back. Also true without a thread.
  bool IsSettled() const;
  bool IsStopRequested() const;

  // The thread's pauses: before its first pass (250 ms) and after each pass
  // (100 ms). Tests shorten them.
  void SetPauses(uint32_t startMs, uint32_t passMs);
  // Called on the loader thread after an asset's bytes were read (and its
  // picture decoded) and before they are published, with the asset's name;
  // tests synchronise with it.
  void SetReadHook(std::function<void(const std::string&)> hook);

 private:
  struct Impl;

  BackgroundLoader();
  ~BackgroundLoader() override;

  bool QueueFile(const std::string& group, const std::string& name);
  void ThreadMain();

  std::unique_ptr<Impl> impl_;
};

}  // namespace vfs
