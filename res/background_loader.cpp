#include "res/background_loader.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "base/file_io.h"
#include "base/hash.h"
#include "base/log.h"
#include "core/named_set.h"
#include "core/path_util.h"
#include "core/tzk_thread.h"
#include "platform/gfx/image/image_file.h"
#include "res/archive.h"
#include "res/vfs.h"

namespace vfs {

namespace {

// A file the loader reads from: an archive it keeps open behind a lock of its
// own, or a disk file opened for each read.
struct SharedFile {
  std::string path;
  util::FileIO file;
  std::unique_ptr<std::mutex> lock;

  // The bytes at offset, or null when they do not lie inside the file or
  // cannot be read. The size is checked before anything is allocated.
  std::unique_ptr<uint8_t[]> ReadAt(uint32_t offset, uint32_t count) {
    std::unique_lock<std::mutex> held;
    if (lock) held = std::unique_lock<std::mutex>(*lock);
    const bool opened = !file.IsOpen();
    if (opened && !file.Open(path, util::AbstractFile::kRead | util::AbstractFile::kBinary)) return nullptr;
    std::unique_ptr<uint8_t[]> bytes;
    if (count > 0 && static_cast<uint64_t>(offset) + count <= file.GetSize()) {
      bytes.reset(new (std::nothrow) uint8_t[count]);
      file.SetPos(offset);
      if (bytes && !file.Read(bytes.get(), count)) bytes.reset();
    }
    if (opened) file.Close();
    return bytes;
  }
};

struct Asset {
  std::string name;
  uint32_t hash = 0;
  uint32_t groupHash = 0;
  // Held by the thread while it reads the asset and by the main thread while
  // it releases it.
  std::mutex lock;
  SharedFile* file = nullptr;
  std::unique_ptr<SharedFile> ownFile;
  std::unique_ptr<uint8_t[]> data;
  uint32_t size = 0;
  // The picture decoded from data, until it is given out or let go.
  std::shared_ptr<const platform::gfx::ImageRecord> picture;
  uint32_t offset = 0;
  uint32_t readSize = 0;
  uint32_t rawSize = 0;
  bool released = false;
  bool keep = false;
  // Its picture was given out: the texture made of it keeps the pixels
  // until its room is left, and queued again after that it is decoded
  // afresh.
  bool taken = false;
  // A picture file held without its picture for want of room (or let go
  // with its group): queued again, it is read and decoded afresh.
  bool undecoded = false;
};

// Assets by the case-insensitive hash of their name, in the order queued.
class AssetSet {
 public:
  Asset* Find(uint32_t hash) const { return set_.FindValue(hash); }
  // Takes the asset unless its name is present; then it stays with the caller.
  bool Insert(std::unique_ptr<Asset>& asset) {
    if (!set_.Insert(asset->name, asset.get())) return false;
    asset.release();
    return true;
  }
  std::unique_ptr<Asset> Remove(uint32_t hash) {
    Asset* asset = set_.FindValue(hash);
    if (asset) set_.RemoveByKey(hash, false);
    return std::unique_ptr<Asset>(asset);
  }
  Asset* First() const { return set_.GetAt(0); }
  std::unique_ptr<Asset> PopFirst() {
    Asset* first = set_.GetAt(0);
    return first ? Remove(first->hash) : nullptr;
  }
  template <typename F>
  void ForEach(F&& visit) const {
    for (Asset* asset : set_) visit(*asset);
  }
  size_t Count() const { return static_cast<size_t>(set_.Count()); }
  void Clear() { set_.DeleteAll(); }

 private:
  num::NamedSet<Asset*> set_;
};

// Frees the asset's bytes unless it is kept; the caller holds its lock or
// has it taken here.
void ReleaseAsset(Asset& asset, bool lockHeld) {
  std::unique_lock<std::mutex> held;
  if (!lockHeld) held = std::unique_lock<std::mutex>(asset.lock);
  if (asset.keep) return;
  asset.released = true;
  asset.data.reset();
  asset.size = 0;
  asset.picture.reset();
  asset.ownFile.reset();
  asset.file = nullptr;
}

// Whether the thread decodes a file of this name: the pictures the main
// thread would decode the same way whatever the device (a DDS file's blocks
// depend on what the device can draw).
bool IsDecodedPicture(const std::string& name) {
  const std::string ext = util::GetExtensionLower(name);
  return ext == "png" || ext == "jpg" || ext == "jpe" || ext == "tga" || ext == "bmp";
}

// The picture of the bytes, or null; a damaged picture logs nothing here:
// the main thread reads its bytes again and reports it there.
std::shared_ptr<const platform::gfx::ImageRecord> DecodePicture(const uint8_t* bytes, uint32_t size) {
  auto picture = std::make_shared<platform::gfx::ImageRecord>();
  platform::gfx::DecodeOptions options;
  options.quiet = true;
  if (!platform::gfx::DecodeImage(bytes, size, picture.get(), options) || picture->levels.empty() || picture->cube)
    return nullptr;
  return picture;
}

size_t PictureBytes(const platform::gfx::ImageRecord& picture) {
  size_t bytes = 0;
  for (const auto& level : picture.levels) bytes += level.bytes.size();
  return bytes;
}

size_t AssetBytes(const Asset& asset) { return asset.size + (asset.picture ? PictureBytes(*asset.picture) : 0); }

bool Contains(const std::vector<uint32_t>& hashes, uint32_t hash) {
  return std::find(hashes.begin(), hashes.end(), hash) != hashes.end();
}

}  // namespace

struct BackgroundLoader::Impl {
  std::unique_ptr<util::Thread> thread;
  // doneLock before queueLock when both are taken.
  mutable std::recursive_mutex doneLock;
  mutable std::recursive_mutex queueLock;
  AssetSet queue;
  AssetSet done;
  // The loader's own handles on the archives, by path.
  num::NamedSet<SharedFile*> archives;

  std::atomic<bool> busy{false};
  // The first queued file waits for room that nothing held can give.
  std::atomic<bool> waiting{false};
  std::atomic<bool> running{false};
  std::atomic<bool> stopRequested{false};
  std::atomic<int> mainReadDepth{0};
  std::atomic<size_t> picturesTaken{0};
  std::atomic<size_t> heldLimit{BackgroundLoader::kDefaultHeldLimit};
  // The hash of the file the thread is reading, or 0.
  std::atomic<uint32_t> reading{0};
  // Under doneLock: the groups whose files are wanted (the last cancel's or
  // flush's kept groups and those queued since), and the most held.
  std::vector<uint32_t> wanted;
  size_t peakHeld = 0;
  // Under queueLock: the group read before every other, or 0.
  uint32_t firstGroup = 0;

  std::mutex pauseLock;
  std::condition_variable pauseWake;
  std::atomic<uint32_t> startPauseMs{250};
  std::atomic<uint32_t> passPauseMs{100};
  // Under pauseLock: a pause is cut short once.
  bool woken = false;
  std::mutex hookLock;
  std::function<void(const std::string&)> readHook;

  // Sleeps, or returns early when a stop is requested.
  void Pause(uint32_t ms) {
    std::unique_lock<std::mutex> lock(pauseLock);
    pauseWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopRequested.load() || woken; });
  }

  // Before the thread looks at the queue: a wake asked for before then
  // finds its files there, and only a later one cuts the next pause short.
  void ClearWake() {
    std::lock_guard<std::mutex> lock(pauseLock);
    woken = false;
  }

  void Wake() {
    {
      std::lock_guard<std::mutex> lock(pauseLock);
      woken = true;
    }
    pauseWake.notify_all();
  }

  // The next file to read: the first group's first, else the oldest queued.
  // Holds queueLock.
  Asset* NextLocked() const {
    Asset* next = nullptr;
    if (firstGroup != 0)
      queue.ForEach([&](Asset& a) {
        if (!next && a.groupHash == firstGroup) next = &a;
      });
    return next ? next : queue.First();
  }

  bool FirstGroupQueuedLocked() const {
    bool queued = false;
    if (firstGroup != 0) queue.ForEach([&](const Asset& a) { queued = queued || a.groupHash == firstGroup; });
    return queued;
  }

  void SetPriority(util::Thread::Priority p) {
    // The thread record keeps the wish only (Linux gives an unprivileged
    // thread no way back up once lowered); the loader's pauses keep it out
    // of the frame loop's way.
    if (thread) thread->SetPriority(p);
  }

  size_t HeldLocked() const {
    size_t bytes = 0;
    done.ForEach([&](const Asset& a) { bytes += AssetBytes(a); });
    return bytes;
  }

  // The first group, when kept, is still read first, yet ranks where the
  // groups kept put it.
  void WantOnly(const std::vector<std::string>* keepGroups) {
    wanted.clear();
    if (keepGroups)
      for (const std::string& g : *keepGroups) wanted.push_back(util::HashNoCase(g));
    if (!Contains(wanted, firstGroup)) firstGroup = 0;
  }

  // Where the group stands among the wanted ones, the first most wanted;
  // one not wanted comes after them all.
  size_t RankLocked(uint32_t groupHash) const {
    return static_cast<size_t>(std::find(wanted.begin(), wanted.end(), groupHash) - wanted.begin());
  }

  // Whether `more` bytes fit beside what is held, after letting go, oldest
  // first, what is held of groups no longer wanted, and then the pictures
  // (never the bytes) of wanted groups that come after the group the bytes
  // are for, the last first: a room asked for later than another does not
  // keep out its pictures. Holds doneLock.
  bool MakeRoomLocked(size_t more, uint32_t forGroup) {
    const size_t limit = heldLimit;
    if (more > limit) return false;
    size_t held = HeldLocked();
    if (held + more <= limit) return true;
    std::vector<uint32_t> gone;
    done.ForEach([&](Asset& a) {
      if (held + more <= limit || a.keep || Contains(wanted, a.groupHash)) return;
      held -= std::min(held, AssetBytes(a));
      gone.push_back(a.hash);
    });
    for (uint32_t h : gone) {
      std::unique_ptr<Asset> a = done.Remove(h);
      ReleaseAsset(*a, false);
    }
    if (held + more <= limit || forGroup == 0) return held + more <= limit;
    const size_t rank = RankLocked(forGroup);
    std::vector<Asset*> later;
    done.ForEach([&](Asset& a) {
      if (a.picture && !a.keep && RankLocked(a.groupHash) > rank) later.push_back(&a);
    });
    std::stable_sort(later.begin(), later.end(),
                     [&](const Asset* a, const Asset* b) { return RankLocked(a->groupHash) > RankLocked(b->groupHash); });
    for (Asset* a : later) {
      if (held + more <= limit) break;
      held -= std::min(held, PictureBytes(*a->picture));
      a->picture.reset();
      a->undecoded = true;
    }
    return held + more <= limit;
  }

  void FlushLocked(const std::vector<std::string>* keepGroups) {
    if (keepGroups && !keepGroups->empty()) {
      std::vector<uint32_t> kept;
      for (const std::string& g : *keepGroups) kept.push_back(util::HashNoCase(g));
      done.ForEach([&](Asset& a) {
        if (a.groupHash != 0) a.keep = std::find(kept.begin(), kept.end(), a.groupHash) != kept.end();
      });
    }
    done.ForEach([](Asset& a) { ReleaseAsset(a, false); });
    std::vector<uint32_t> gone;
    done.ForEach([&](Asset& a) {
      if (a.released) gone.push_back(a.hash);
      else a.keep = false;
    });
    for (uint32_t h : gone) done.Remove(h);
    queue.ForEach([](Asset& a) { ReleaseAsset(a, false); });
    queue.Clear();
  }
};

BackgroundLoader& BackgroundLoader::Instance() {
  static BackgroundLoader instance;
  return instance;
}

BackgroundLoader::BackgroundLoader() : impl_(std::make_unique<Impl>()) { FileSystem::Instance().SetPreloadCache(this); }

BackgroundLoader::~BackgroundLoader() {
  Stop();
  FileSystem& files = FileSystem::Instance();
  if (&files.GetPreloadCache() == this) files.SetPreloadCache(nullptr);
}

bool BackgroundLoader::IsStarted() const { return impl_->thread != nullptr; }

void BackgroundLoader::Start() {
  Impl& m = *impl_;
  if (m.thread) return;
  m.stopRequested = false;
  m.thread = std::make_unique<util::Thread>(this, [](util::Thread* record) -> int32_t {
    static_cast<BackgroundLoader*>(record->GetOwner())->ThreadMain();
    return 0;
  });
  // The record has logged why a thread could not be started.
  if (!m.thread->Start()) {
    m.thread.reset();
    return;
  }
  m.SetPriority(util::Thread::Priority::kBelowNormal);
}

void BackgroundLoader::Stop() {
  Impl& m = *impl_;
  if (m.thread) {
    {
      std::lock_guard<std::mutex> lock(m.pauseLock);
      m.stopRequested = true;
    }
    m.pauseWake.notify_all();
    // Joined, never killed: a read in progress ends first.
    m.thread->Join();
    m.thread.reset();
    m.stopRequested = false;
  }
  std::lock_guard<std::recursive_mutex> done(m.doneLock);
  std::lock_guard<std::recursive_mutex> queue(m.queueLock);
  // Queued assets borrow the archive handles: flush before closing them.
  m.FlushLocked(nullptr);
  m.wanted.clear();
  m.firstGroup = 0;
  m.peakHeld = 0;
  m.archives.DeleteAll();
}

void BackgroundLoader::SetPauses(uint32_t startMs, uint32_t passMs) {
  impl_->startPauseMs = startMs;
  impl_->passPauseMs = passMs;
}

void BackgroundLoader::SetReadHook(std::function<void(const std::string&)> hook) {
  std::lock_guard<std::mutex> lock(impl_->hookLock);
  impl_->readHook = std::move(hook);
}

void BackgroundLoader::ThreadMain() {
  Impl& m = *impl_;
  m.running = true;
  m.Pause(m.startPauseMs);
  while (!m.stopRequested) {
    m.ClearWake();
    std::unique_ptr<Asset> asset;
    std::unique_lock<std::mutex> assetLock;
    {
      std::lock_guard<std::recursive_mutex> done(m.doneLock);
      std::lock_guard<std::recursive_mutex> queue(m.queueLock);
      m.waiting = false;
      const Asset* next = m.NextLocked();
      // The first group's next file waiting for room holds up no other
      // group's.
      if (next && next->groupHash == m.firstGroup &&
          !m.MakeRoomLocked(next->rawSize ? next->rawSize : next->readSize, next->groupHash)) {
        const Asset* other = nullptr;
        m.queue.ForEach([&](const Asset& a) {
          if (!other && a.groupHash != m.firstGroup) other = &a;
        });
        if (other) next = other;
      }
      if (next) {
        const size_t need = next->rawSize ? next->rawSize : next->readSize;
        if (need > m.heldLimit) {
          // Never read ahead: the main thread reads it when it is wanted.
          std::unique_ptr<Asset> dropped = m.queue.Remove(next->hash);
          ReleaseAsset(*dropped, false);
        } else if (m.MakeRoomLocked(need, next->groupHash)) {
          // Otherwise it waits until a room's files are taken or let go.
          asset = m.queue.Remove(next->hash);
          assetLock = std::unique_lock<std::mutex>(asset->lock);
          m.busy = true;
          m.reading = asset->hash;
        } else {
          m.waiting = true;
        }
      }
    }
    if (asset) {
      std::unique_ptr<uint8_t[]> bytes;
      if (asset->file) bytes = asset->file->ReadAt(asset->offset, asset->readSize);
      bool ok = bytes != nullptr;
      uint32_t size = asset->readSize;
      if (ok && asset->rawSize != 0) {
        // Bounded like the archive's own reads: no claimed size beyond what
        // the stream can hold is allocated.
        std::unique_ptr<uint8_t[]> inflated;
        if (asset->rawSize <= asset->readSize * kMaxInflateRatio + kInflateSlack)
          inflated.reset(new (std::nothrow) uint8_t[asset->rawSize]);
        uLongf length = asset->rawSize;
        ok = inflated && uncompress(inflated.get(), &length, bytes.get(), asset->readSize) == Z_OK;
        bytes = std::move(inflated);
        size = static_cast<uint32_t>(length);
      }
      // Decoded here as the bytes were read: the asset is in no set yet, so
      // nobody waits on it, and no set's lock is held.
      std::shared_ptr<const platform::gfx::ImageRecord> picture;
      if (ok && IsDecodedPicture(asset->name)) picture = DecodePicture(bytes.get(), size);
      {
        std::function<void(const std::string&)> hook;
        {
          std::lock_guard<std::mutex> lock(m.hookLock);
          hook = m.readHook;
        }
        if (hook) hook(asset->name);
      }
      // The asset is in no set while it is read, so nobody else can reach
      // it; its lock is let go before doneLock is taken, keeping the one
      // lock order: doneLock, queueLock, then an asset's lock.
      assetLock.unlock();
      if (ok) {
        asset->data = std::move(bytes);
        asset->size = size;
        asset->picture = std::move(picture);
        std::lock_guard<std::recursive_mutex> done(m.doneLock);
        // Only this thread adds to what is held, so the bytes still fit; a
        // picture that does not is decoded by the main thread instead.
        if (asset->picture && !m.MakeRoomLocked(AssetBytes(*asset), asset->groupHash)) {
          asset->picture.reset();
          asset->undecoded = true;
        }
        ok = m.MakeRoomLocked(asset->size, asset->groupHash);
        // The same name may have been read meanwhile; the first copy stays.
        ok = ok && m.done.Insert(asset);
        if (ok) m.peakHeld = std::max(m.peakHeld, m.HeldLocked());
      }
      if (!ok) {
        ReleaseAsset(*asset, false);
        asset.reset();
      }
      m.reading = 0;
      m.busy = false;
    }
    // The first group's files are read one after the other: a room about to
    // be entered waits for them. A file waiting for room waits the pause.
    bool hurried = false;
    {
      std::lock_guard<std::recursive_mutex> queue(m.queueLock);
      hurried = !m.waiting && m.FirstGroupQueuedLocked();
    }
    if (!hurried) m.Pause(m.passPauseMs);
  }
  m.running = false;
}

int BackgroundLoader::QueueFilesFirst(const std::vector<std::string>& names, const std::string& group) {
  Impl& m = *impl_;
  if (!m.thread || m.stopRequested || group.empty()) return 0;
  int queued = 0;
  {
    std::lock_guard<std::recursive_mutex> done(m.doneLock);
    std::lock_guard<std::recursive_mutex> queue(m.queueLock);
    m.firstGroup = util::HashNoCase(group);
    queued = QueueFiles(names, group);
  }
  m.Wake();
  return queued;
}

int BackgroundLoader::QueueFiles(const std::vector<std::string>& names, const std::string& group) {
  Impl& m = *impl_;
  if (!m.thread || m.stopRequested) return 0;
  std::lock_guard<std::recursive_mutex> done(m.doneLock);
  std::lock_guard<std::recursive_mutex> queue(m.queueLock);
  const uint32_t groupHash = group.empty() ? 0 : util::HashNoCase(group);
  if (groupHash != 0 && !Contains(m.wanted, groupHash)) m.wanted.push_back(groupHash);
  // What was let go meanwhile may make room: the thread looks again.
  m.waiting = false;
  int queued = 0;
  for (const std::string& name : names) {
    const std::string ext = util::GetExtensionLower(name);
    if (ext == "png" || ext == "jpg" || ext == "tga") {
      const std::string dds = util::StripExtensionLower(name) + ".dds";
      if (QueueFile(group, dds) || QueueFile(group, name)) ++queued;
    } else if (QueueFile(group, name)) {
      ++queued;
    }
  }
  return queued;
}

bool BackgroundLoader::QueueFile(const std::string& group, const std::string& name) {
  Impl& m = *impl_;
  const uint32_t hash = util::HashNoCase(name);
  if (m.queue.Find(hash)) return true;
  if (Asset* held = m.done.Find(hash)) {
    // A picture that found no room before is wanted again now that room may
    // have been given back, and so is one given out whose texture has been
    // given back since (callers queue only pictures not made): its bytes are
    // read again with it, in queue order.
    const bool decodeAgain = held->undecoded || (held->taken && !held->picture);
    if (!decodeAgain || held->released || held->keep) return true;
    std::unique_ptr<Asset> again = m.done.Remove(hash);
    ReleaseAsset(*again, false);
  }

  auto asset = std::make_unique<Asset>();
  asset->name = name;
  asset->hash = hash;
  asset->groupHash = group.empty() ? 0 : util::HashNoCase(group);

  // The file system finds the file as LoadFile will: under its archive key
  // in the mounted archives, else on disk.
  const FileLocation where = FileSystem::Instance().Locate(name);
  switch (where.kind) {
    case FileLocation::Kind::kNone:
      return false;
    case FileLocation::Kind::kRefused:
      LOG(MSG_ERROR) << "Refusing to read ahead a file outside the game folder: " << name;
      return false;
    case FileLocation::Kind::kArchive: {
      // Entries the archive already caches are served from memory anyway.
      if (where.cached) return true;
      SharedFile* shared = m.archives.Find(where.path);
      if (!shared) {
        auto opened = std::make_unique<SharedFile>();
        opened->path = where.path;
        opened->lock = std::make_unique<std::mutex>();
        if (!opened->file.Open(opened->path, util::AbstractFile::kRead | util::AbstractFile::kBinary)) return false;
        shared = opened.release();
        m.archives.Insert(shared->path, shared);
      }
      asset->file = shared;
      asset->offset = where.offset;
      asset->readSize = where.storedSize ? where.storedSize : where.size;
      asset->rawSize = where.storedSize ? where.size : 0;
      break;
    }
    case FileLocation::Kind::kDisk: {
      auto own = std::make_unique<SharedFile>();
      own->path = where.path;
      if (!own->file.Open(own->path, util::AbstractFile::kRead | util::AbstractFile::kBinary)) return false;
      asset->readSize = own->file.GetSize();
      own->file.Close();
      asset->offset = 0;
      asset->rawSize = 0;
      asset->file = own.get();
      asset->ownFile = std::move(own);
      break;
    }
  }
  m.queue.Insert(asset);
  return true;
}

bool BackgroundLoader::TakeFile(const std::string& name, FileBuffer& out) {
  Impl& m = *impl_;
  std::lock_guard<std::recursive_mutex> done(m.doneLock);
  Asset* asset = m.done.Find(util::HashNoCase(name));
  if (!asset || asset->released) return false;
  // The one copy is made straight into the buffer's storage.
  return out.AssignCopy(asset->data.get(), asset->data ? asset->size : 0);
}

std::shared_ptr<const platform::gfx::ImageRecord> BackgroundLoader::TakePicture(const std::string& name,
                                                                                const uint8_t* bytes, uint32_t size) {
  Impl& m = *impl_;
  std::lock_guard<std::recursive_mutex> done(m.doneLock);
  Asset* asset = m.done.Find(util::HashNoCase(name));
  if (!asset || asset->released || !asset->picture || !bytes || !asset->data || asset->size != size ||
      std::memcmp(asset->data.get(), bytes, size) != 0)
    return nullptr;
  ++m.picturesTaken;
  asset->taken = true;
  return std::move(asset->picture);
}

void BackgroundLoader::DropFile(const std::string& name) {
  Impl& m = *impl_;
  std::lock_guard<std::recursive_mutex> done(m.doneLock);
  std::lock_guard<std::recursive_mutex> queue(m.queueLock);
  const uint32_t hash = util::HashNoCase(name);
  if (Asset* a = m.done.Find(hash)) {
    a->keep = false;
    ReleaseAsset(*a, false);
    m.done.Remove(hash);
  }
  if (Asset* a = m.queue.Find(hash)) {
    a->keep = false;
    ReleaseAsset(*a, false);
    m.queue.Remove(hash);
  }
}

void BackgroundLoader::SetMainThreadReading(bool on) {
  Impl& m = *impl_;
  // Priorities change only while there is a thread.
  if (on) {
    if (++m.mainReadDepth == 1) m.SetPriority(util::Thread::Priority::kLowest);
  } else if (m.mainReadDepth > 0) {
    if (--m.mainReadDepth == 0) m.SetPriority(util::Thread::Priority::kBelowNormal);
  }
}

void BackgroundLoader::Flush(const std::vector<std::string>* keepGroups) {
  Impl& m = *impl_;
  std::lock_guard<std::recursive_mutex> done(m.doneLock);
  std::lock_guard<std::recursive_mutex> queue(m.queueLock);
  m.FlushLocked(keepGroups);
  m.WantOnly(keepGroups);
}

void BackgroundLoader::CancelQueuedExcept(const std::vector<std::string>* keepGroups) {
  Impl& m = *impl_;
  std::vector<uint32_t> kept;
  if (keepGroups)
    for (const std::string& g : *keepGroups) kept.push_back(util::HashNoCase(g));
  std::lock_guard<std::recursive_mutex> done(m.doneLock);
  std::lock_guard<std::recursive_mutex> queue(m.queueLock);
  m.WantOnly(keepGroups);
  m.waiting = false;
  std::vector<uint32_t> gone;
  m.queue.ForEach([&](Asset& a) {
    if (std::find(kept.begin(), kept.end(), a.groupHash) == kept.end()) gone.push_back(a.hash);
  });
  for (uint32_t h : gone) m.queue.Remove(h);
  m.done.ForEach([&](Asset& a) {
    if (a.picture && std::find(kept.begin(), kept.end(), a.groupHash) == kept.end()) {
      a.picture.reset();
      a.undecoded = true;
    }
  });
}

size_t BackgroundLoader::GetQueuedCount() const {
  std::lock_guard<std::recursive_mutex> queue(impl_->queueLock);
  return impl_->queue.Count();
}

size_t BackgroundLoader::GetDoneCount() const {
  std::lock_guard<std::recursive_mutex> done(impl_->doneLock);
  return impl_->done.Count();
}

size_t BackgroundLoader::GetPictureCount() const {
  std::lock_guard<std::recursive_mutex> done(impl_->doneLock);
  size_t count = 0;
  impl_->done.ForEach([&](Asset& a) { count += a.picture ? 1 : 0; });
  return count;
}

size_t BackgroundLoader::GetPicturesTaken() const { return impl_->picturesTaken; }

size_t BackgroundLoader::GetHeldBytes() const {
  std::lock_guard<std::recursive_mutex> done(impl_->doneLock);
  return impl_->HeldLocked();
}

size_t BackgroundLoader::GetPeakHeldBytes() const {
  std::lock_guard<std::recursive_mutex> done(impl_->doneLock);
  return impl_->peakHeld;
}

void BackgroundLoader::ResetPeakHeldBytes() {
  std::lock_guard<std::recursive_mutex> done(impl_->doneLock);
  impl_->peakHeld = impl_->HeldLocked();
}

void BackgroundLoader::SetHeldLimit(size_t bytes) { impl_->heldLimit = bytes; }
size_t BackgroundLoader::GetHeldLimit() const { return impl_->heldLimit; }

bool BackgroundLoader::IsQueued(const std::string& name) const {
  std::lock_guard<std::recursive_mutex> queue(impl_->queueLock);
  return impl_->queue.Find(util::HashNoCase(name)) != nullptr;
}

bool BackgroundLoader::IsPending(const std::string& name) const {
  const uint32_t hash = util::HashNoCase(name);
  // The thread marks the file it reads under the same lock as it takes it
  // out of the queue.
  std::lock_guard<std::recursive_mutex> queue(impl_->queueLock);
  return impl_->reading == hash || impl_->queue.Find(hash) != nullptr;
}

bool BackgroundLoader::IsDone(const std::string& name) const {
  std::lock_guard<std::recursive_mutex> done(impl_->doneLock);
  return impl_->done.Find(util::HashNoCase(name)) != nullptr;
}

bool BackgroundLoader::HasPicture(const std::string& name) const {
  std::lock_guard<std::recursive_mutex> done(impl_->doneLock);
  const Asset* asset = impl_->done.Find(util::HashNoCase(name));
  return asset && !asset->released && asset->picture != nullptr;
}

util::Thread::Priority BackgroundLoader::GetThreadPriority() const {
  return impl_->thread ? impl_->thread->GetPriority() : util::Thread::Priority::kNormal;
}
int BackgroundLoader::GetMainReadDepth() const { return impl_->mainReadDepth; }
bool BackgroundLoader::IsBusy() const { return impl_->busy; }
bool BackgroundLoader::IsSettled() const {
  Impl& m = *impl_;
  if (!m.thread) return true;
  std::lock_guard<std::recursive_mutex> done(m.doneLock);
  std::lock_guard<std::recursive_mutex> queue(m.queueLock);
  return !m.busy && (m.queue.Count() == 0 || m.waiting);
}
bool BackgroundLoader::IsStopRequested() const { return impl_->stopRequested; }

}  // namespace vfs
