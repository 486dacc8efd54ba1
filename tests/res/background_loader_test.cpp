#include "res/background_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "common/log_capture.h"
#include "platform/gfx/image/image_file.h"
#include "res/archive.h"
#include "res/archive_fixture.h"
#include "res/vfs.h"

namespace {

using testing_util::InTempFolder;
using testing_util::LogCapture;
using testing_util::WriteArchive;
using vfs::BackgroundLoader;
using vfs::FileBuffer;
using vfs::FileSystem;

// Waits (bounded, never as a measure) until the condition holds.
template <typename F>
bool WaitUntil(F&& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Holds the loader thread inside its read hook until opened.
class Gate {
 public:
  void Hook(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    entered_.push_back(name);
    threads_.push_back(std::this_thread::get_id());
    changed_.notify_all();
    // Bounded: a test that fails before it opens the gate still ends.
    changed_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
    ++finished_;
  }
  bool WaitEntered(size_t n) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return entered_.size() >= n; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int Finished() {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
  }
  std::vector<std::string> Entered() {
    std::lock_guard<std::mutex> lock(mutex_);
    return entered_;
  }
  std::vector<std::thread::id> Threads() {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
  }
  std::function<void(const std::string&)> AsHook() {
    return [this](const std::string& name) { Hook(name); };
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int finished_ = 0;
  std::vector<std::string> entered_;
  std::vector<std::thread::id> threads_;
};

class BackgroundLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Loader().SetPauses(0, 1);
    Loader().Start();
  }
  void TearDown() override {
    Loader().Stop();
    Loader().SetReadHook(nullptr);
    Loader().SetPauses(250, 100);
    Loader().SetHeldLimit(BackgroundLoader::kDefaultHeldLimit);
  }
  BackgroundLoader& Loader() { return BackgroundLoader::Instance(); }
  FileSystem& Fs() { return FileSystem::Instance(); }
  bool Held(const std::string& name) { return Loader().IsQueued(name) || Loader().IsDone(name); }

  InTempFolder folder_;
  const std::string big_ = testing_util::SemiRandom(40000, 11);
  const std::string noise_ = testing_util::SemiRandom(20000, 12);
};

TEST_F(BackgroundLoaderTest, ReadsQueuedFilesOnItsOwnThread) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"hall/big.lua", big_}, {"hall/small.txt", "small"}}));
  ASSERT_TRUE(WriteArchive("raw.arc", {{"hall/raw.bin", noise_}}, vfs::ArchiveWriter::Storage::kRaw));
  folder_.Dir().Write("hall/notes.txt", "notes on disk");
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  ASSERT_TRUE(Fs().MountArchive("raw.arc"));
  Gate gate;
  gate.Open();
  Loader().SetReadHook(gate.AsHook());

  EXPECT_EQ(Loader().QueueFiles({"hall/big.lua", "hall/small.txt", "hall/raw.bin", "hall/notes.txt"}, "hall"), 4);
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 4; }));
  EXPECT_EQ(Loader().GetQueuedCount(), 0u);
  for (std::thread::id id : gate.Threads()) EXPECT_NE(id, std::this_thread::get_id());

  FileBuffer first, second;
  ASSERT_TRUE(Loader().TakeFile("hall/big.lua", first));
  ASSERT_TRUE(Loader().TakeFile("HALL/BIG.LUA", second));
  ASSERT_EQ(first.GetSize(), big_.size());
  EXPECT_NE(first.GetData(), second.GetData());
  EXPECT_EQ(first.View(), big_);
  EXPECT_EQ(second.View(), big_);

  // With the archives gone and the disk file removed, LoadFile is still
  // served from what was read ahead, and leaves the buffer's name alone.
  Fs().UnmountAll();
  std::filesystem::remove("hall/notes.txt");
  const struct {
    const char* name;
    std::string content;
  } cases[] = {{"hall/big.lua", big_}, {"hall/small.txt", "small"}, {"hall/raw.bin", noise_},
               {"hall/notes.txt", "notes on disk"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileBuffer b;
    b.SetName("before");
    ASSERT_TRUE(Fs().LoadFile(c.name, b));
    EXPECT_EQ(std::string(b.View()), c.content);
    EXPECT_EQ(b.GetName(), "before");
  }
  EXPECT_EQ(Loader().GetDoneCount(), 4u);
}

TEST_F(BackgroundLoaderTest, DeepNamesAreFoundUnderTheirArchiveKeys) {
  // The tool stores images/rooms/hall/bg.dds as hall/bg.dds; a room queues
  // the path it will load, and LoadFile is then served from memory.
  ASSERT_TRUE(WriteArchive("data.arc", {{"images/rooms/hall/bg.dds", big_}, {"scripts/data/deep.lua", noise_}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  EXPECT_EQ(Loader().QueueFiles({"images/rooms/hall/bg.png", "scripts/data/deep.lua"}, "hall"), 2);
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 2; }));
  EXPECT_TRUE(Loader().IsDone("images/rooms/hall/bg.dds"));
  Fs().UnmountAll();
  FileBuffer b;
  ASSERT_TRUE(Fs().LoadFile("images/rooms/hall/bg.dds", b));
  EXPECT_EQ(std::string(b.View()), big_);
  ASSERT_TRUE(Fs().LoadFile("scripts/data/deep.lua", b));
  EXPECT_EQ(std::string(b.View()), noise_);
}

TEST_F(BackgroundLoaderTest, ImagesPreferADdsFileOfTheSameName) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"room/x.dds", big_}, {"room/x.png", big_}, {"room/y.png", big_}}));
  folder_.Dir().Write("room/z.tga", "targa");
  folder_.Dir().Write("room/w.dds", "dds on disk");
  folder_.Dir().Write("room/w.jpg", "jpeg on disk");
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  EXPECT_EQ(Loader().QueueFiles({"room/x.png", "room/y.png", "room/z.tga", "room/W.JPG"}, "room"), 4);
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 4; }));
  EXPECT_TRUE(Loader().IsDone("room/x.dds"));
  EXPECT_FALSE(Loader().IsDone("room/x.png"));
  EXPECT_TRUE(Loader().IsDone("room/y.png"));
  EXPECT_FALSE(Loader().IsDone("room/y.dds"));
  EXPECT_TRUE(Loader().IsDone("room/z.tga"));
  EXPECT_TRUE(Loader().IsDone("room/w.dds"));
  EXPECT_FALSE(Loader().IsDone("room/w.jpg"));
}

TEST_F(BackgroundLoaderTest, QueueingCountsWhatIsAlreadyHeld) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"a/one.bin", big_}, {"a/two.bin", noise_}, {"a/tiny.txt", "tiny"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Gate gate;
  Loader().SetReadHook(gate.AsHook());

  EXPECT_EQ(Loader().QueueFiles({"a/one.bin", "a/two.bin"}, "a"), 2);
  ASSERT_TRUE(gate.WaitEntered(1));
  // One is being read, one waits; asking again adds nothing.
  EXPECT_EQ(Loader().QueueFiles({"a/two.bin", "A/TWO.BIN"}, "a"), 2);
  EXPECT_EQ(Loader().GetQueuedCount(), 1u);

  // An entry the archive caches is never queued, but counts.
  FileBuffer b;
  ASSERT_TRUE(Fs().LoadFile("a/tiny.txt", b));
  EXPECT_EQ(Loader().QueueFiles({"a/tiny.txt"}, "a"), 1);
  EXPECT_FALSE(Held("a/tiny.txt"));

  // Missing names, and unsafe ones that no archive key serves, are not queued.
  LogCapture log;
  EXPECT_EQ(Loader().QueueFiles({"a/none.bin", "../b/one.bin", "/etc/hostname"}, "a"), 0);
  EXPECT_TRUE(log.Contains("Refusing to read ahead a file outside the game folder: /etc/hostname"));
  gate.Open();
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 2; }));
  EXPECT_EQ(gate.Entered(), (std::vector<std::string>{"a/one.bin", "a/two.bin"}));
}

TEST_F(BackgroundLoaderTest, FlushKeepsTheGroupsAskedFor) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"hall/a.bin", big_},
                                        {"hall/b.bin", noise_},
                                        {"cellar/c.bin", big_},
                                        {"attic/d.bin", big_},
                                        {"attic/e.bin", noise_}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  EXPECT_EQ(Loader().QueueFiles({"hall/a.bin", "hall/b.bin"}, "hall"), 2);
  EXPECT_EQ(Loader().QueueFiles({"cellar/c.bin"}, "cellar"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 3; }));

  Gate gate;
  Loader().SetReadHook(gate.AsHook());
  EXPECT_EQ(Loader().QueueFiles({"attic/d.bin", "attic/e.bin"}, "attic"), 2);
  ASSERT_TRUE(gate.WaitEntered(1));
  ASSERT_EQ(Loader().GetQueuedCount(), 1u);

  const std::vector<std::string> keep = {"HALL"};
  Loader().Flush(&keep);
  EXPECT_TRUE(Loader().IsDone("hall/a.bin"));
  EXPECT_TRUE(Loader().IsDone("hall/b.bin"));
  EXPECT_FALSE(Loader().IsDone("cellar/c.bin"));
  EXPECT_EQ(Loader().GetQueuedCount(), 0u);

  // The asset being read when the flush came is published afterwards.
  gate.Open();
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 3 && !Loader().IsBusy(); }));
  EXPECT_TRUE(Loader().IsDone("attic/d.bin"));
  EXPECT_FALSE(Held("attic/e.bin"));

  // The keep lasts one flush: a flush without groups drops everything.
  Loader().Flush();
  EXPECT_EQ(Loader().GetDoneCount(), 0u);
  FileBuffer data;
  EXPECT_FALSE(Loader().TakeFile("hall/a.bin", data));
}

TEST_F(BackgroundLoaderTest, CancellingKeepsTheQueuedGroupsAskedForAndWhatWasRead) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"hall/a.bin", big_},
                                        {"hall/b.bin", noise_},
                                        {"cellar/c.bin", big_},
                                        {"attic/d.bin", noise_}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  EXPECT_EQ(Loader().QueueFiles({"cellar/c.bin"}, "cellar"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 1; }));

  Gate gate;
  Loader().SetReadHook(gate.AsHook());
  EXPECT_EQ(Loader().QueueFiles({"hall/a.bin", "hall/b.bin"}, "hall"), 2);
  ASSERT_TRUE(gate.WaitEntered(1));
  EXPECT_EQ(Loader().QueueFiles({"attic/d.bin"}, "attic"), 1);
  ASSERT_EQ(Loader().GetQueuedCount(), 2u);

  const std::vector<std::string> keep = {"Hall"};
  Loader().CancelQueuedExcept(&keep);
  EXPECT_TRUE(Loader().IsQueued("hall/b.bin"));
  EXPECT_FALSE(Loader().IsQueued("attic/d.bin"));
  EXPECT_TRUE(Loader().IsDone("cellar/c.bin"));  // read ahead before: kept

  Loader().CancelQueuedExcept();
  EXPECT_EQ(Loader().GetQueuedCount(), 0u);
  gate.Open();
  ASSERT_TRUE(WaitUntil([&] { return !Loader().IsBusy() && Loader().GetDoneCount() == 2; }));
  EXPECT_TRUE(Loader().IsDone("hall/a.bin"));
}

TEST_F(BackgroundLoaderTest, LoadingAFileItselfDropsItsAsset) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"r/a.bin", big_}, {"r/b.bin", noise_}, {"r/c.bin", big_}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Gate gate;
  Loader().SetReadHook(gate.AsHook());
  EXPECT_EQ(Loader().QueueFiles({"r/a.bin", "r/b.bin"}, "r"), 2);
  ASSERT_TRUE(gate.WaitEntered(1));
  ASSERT_TRUE(Loader().IsQueued("r/b.bin"));

  // The main thread reads r/b.bin before the loader got to it.
  FileBuffer b;
  ASSERT_TRUE(Fs().LoadFile("r/b.bin", b));
  EXPECT_EQ(std::string(b.View()), noise_);
  EXPECT_FALSE(Loader().IsQueued("r/b.bin"));

  gate.Open();
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsDone("r/a.bin"); }));
  Loader().DropFile("R/A.BIN");
  EXPECT_FALSE(Loader().IsDone("r/a.bin"));
  Loader().DropFile("r/none.bin");
}

TEST_F(BackgroundLoaderTest, MainThreadReadsLowerTheLoaderPriority) {
  using P = util::Thread::Priority;
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetThreadPriority() == P::kBelowNormal; }));
  Loader().SetMainThreadReading(true);
  EXPECT_EQ(Loader().GetThreadPriority(), P::kLowest);
  Loader().SetMainThreadReading(true);
  EXPECT_EQ(Loader().GetMainReadDepth(), 2);
  Loader().SetMainThreadReading(false);
  EXPECT_EQ(Loader().GetThreadPriority(), P::kLowest);
  Loader().SetMainThreadReading(false);
  EXPECT_EQ(Loader().GetThreadPriority(), P::kBelowNormal);
  Loader().SetMainThreadReading(false);
  EXPECT_EQ(Loader().GetMainReadDepth(), 0);

  // Without a thread only the depth is counted.
  Loader().Stop();
  Loader().SetMainThreadReading(true);
  EXPECT_EQ(Loader().GetMainReadDepth(), 1);
  EXPECT_EQ(Loader().GetThreadPriority(), P::kNormal);
  Loader().SetMainThreadReading(false);
}

TEST_F(BackgroundLoaderTest, StopWaitsForTheReadInProgress) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"s/a.bin", big_}, {"s/b.bin", noise_}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Gate gate;
  Loader().SetReadHook(gate.AsHook());
  EXPECT_EQ(Loader().QueueFiles({"s/a.bin", "s/b.bin"}, "s"), 2);
  ASSERT_TRUE(gate.WaitEntered(1));

  std::atomic<int> finishedWhenStopped{-1};
  std::thread stopper([&] {
    Loader().Stop();
    finishedWhenStopped = gate.Finished();
  });
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsStopRequested(); }));
  EXPECT_EQ(Loader().QueueFiles({"s/b.bin"}, "s"), 0);
  EXPECT_EQ(finishedWhenStopped, -1);
  gate.Open();
  stopper.join();
  // Stop returned only after the read it interrupted had ended.
  EXPECT_EQ(finishedWhenStopped, 1);
  EXPECT_FALSE(Loader().IsStarted());
  EXPECT_EQ(Loader().GetQueuedCount(), 0u);
  EXPECT_EQ(Loader().GetDoneCount(), 0u);
  EXPECT_EQ(gate.Entered().size(), 1u);

  // Nothing is queued without a thread; a new start works again.
  EXPECT_EQ(Loader().QueueFiles({"s/a.bin"}, "s"), 0);
  Loader().SetReadHook(nullptr);
  Loader().Start();
  EXPECT_EQ(Loader().QueueFiles({"s/a.bin"}, "s"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsDone("s/a.bin"); }));
}

TEST_F(BackgroundLoaderTest, UnreadableEntriesAreDroppedSilently) {
  testing_util::ArcBuilder b;
  b.AddStored("bad/z.bin", std::string(100, 'z'), 50000, 1);
  b.Add("bad/ok.bin", big_, true);
  folder_.Dir().Write("data.arc", b.Build());
  folder_.Dir().Write("bad/empty.txt", "");
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Gate gate;
  gate.Open();
  Loader().SetReadHook(gate.AsHook());
  EXPECT_EQ(Loader().QueueFiles({"bad/z.bin", "bad/ok.bin", "bad/empty.txt"}, "bad"), 3);
  ASSERT_TRUE(WaitUntil([&] { return gate.Finished() == 3 && !Loader().IsBusy(); }));
  EXPECT_TRUE(Loader().IsDone("bad/ok.bin"));
  EXPECT_FALSE(Loader().IsDone("bad/z.bin"));
  EXPECT_FALSE(Loader().IsDone("bad/empty.txt"));
  // The main thread then reads the files itself.
  FileBuffer e;
  EXPECT_TRUE(Fs().LoadFile("bad/empty.txt", e));
  EXPECT_EQ(e.GetSize(), 0u);
}

// A picture of w x h pixels with a clear left half, in a file of the kind.
std::string PictureFile(platform::gfx::ImageFileFormat kind, uint32_t w, uint32_t h, uint32_t colour) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, colour);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w / 2; ++x) pixels[static_cast<size_t>(y) * w + x] = 0x00000000u;
  std::vector<uint8_t> bytes;
  platform::gfx::EncodeImage(kind, pixels.data(), w, h, w * 4, true, &bytes);
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(BackgroundLoaderTest, PicturesReadAheadComeDecodedOnceToTheirOwnBytes) {
  using platform::gfx::ImageFileFormat;
  const std::string wall = PictureFile(ImageFileFormat::kPng, 16, 8, 0xFF336699u);
  const std::string photo = PictureFile(ImageFileFormat::kJpg, 16, 16, 0xFFC08040u);
  const std::string broken = wall.substr(0, 40) + std::string(60, 'x');
  const std::string cellar = PictureFile(ImageFileFormat::kTga, 8, 8, 0xFF00FF00u);
  ASSERT_TRUE(WriteArchive("data.arc", {{"hall/wall.png", wall},
                                        {"hall/photo.jpg", photo},
                                        {"hall/broken.png", broken},
                                        {"hall/notes.txt", big_},
                                        {"cellar/floor.tga", cellar}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  LogCapture log;
  const size_t takenBefore = Loader().GetPicturesTaken();
  EXPECT_EQ(Loader().QueueFiles({"hall/wall.png", "hall/photo.jpg", "hall/broken.png", "hall/notes.txt"}, "hall"), 4);
  EXPECT_EQ(Loader().QueueFiles({"cellar/floor.tga"}, "cellar"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 5 && !Loader().IsBusy(); }));

  // The pictures among the files are decoded on the thread; a damaged one
  // is not, and the thread says nothing of it (the main thread reads its
  // bytes again and reports it there).
  EXPECT_TRUE(Loader().HasPicture("hall/wall.png"));
  EXPECT_TRUE(Loader().HasPicture("HALL/PHOTO.JPG"));
  EXPECT_TRUE(Loader().HasPicture("cellar/floor.tga"));
  EXPECT_FALSE(Loader().HasPicture("hall/broken.png"));
  EXPECT_FALSE(Loader().HasPicture("hall/notes.txt"));
  EXPECT_EQ(Loader().GetPictureCount(), 3u);
  EXPECT_EQ(log.Count("Unable to read image"), 0u);
  EXPECT_GE(Loader().GetHeldBytes(), 16u * 8 * 4 + 16 * 16 * 4 + 8 * 8 * 4);

  // Given out once, to the caller holding the bytes it was decoded from:
  // the same picture the main thread's own decoding gives.
  FileBuffer bytes;
  ASSERT_TRUE(Fs().LoadFile("hall/wall.png", bytes));
  EXPECT_EQ(Loader().TakePicture("hall/wall.png", reinterpret_cast<const uint8_t*>(photo.data()),
                                 static_cast<uint32_t>(photo.size())),
            nullptr)
      << "other bytes";
  const auto picture = Loader().TakePicture("hall/wall.png", bytes.GetData(), bytes.GetSize());
  ASSERT_NE(picture, nullptr);
  platform::gfx::ImageRecord own;
  ASSERT_TRUE(platform::gfx::DecodeImage(bytes.GetData(), bytes.GetSize(), &own));
  EXPECT_EQ(picture->width, own.width);
  EXPECT_EQ(picture->height, own.height);
  EXPECT_EQ(picture->pixelFormat, own.pixelFormat);
  ASSERT_EQ(picture->levels.size(), own.levels.size());
  EXPECT_EQ(picture->levels[0].bytes, own.levels[0].bytes);
  EXPECT_EQ(Loader().TakePicture("hall/wall.png", bytes.GetData(), bytes.GetSize()), nullptr) << "given out once";
  EXPECT_EQ(Loader().GetPicturesTaken(), takenBefore + 1);
  EXPECT_TRUE(Loader().IsDone("hall/wall.png")) << "the bytes stay";
  FileBuffer again;
  EXPECT_TRUE(Loader().TakeFile("hall/wall.png", again));

  // Precaching other rooms lets the pictures of the rooms no longer wanted
  // go; their bytes stay read ahead.
  const std::vector<std::string> keep = {"hall"};
  Loader().CancelQueuedExcept(&keep);
  EXPECT_FALSE(Loader().HasPicture("cellar/floor.tga"));
  EXPECT_TRUE(Loader().IsDone("cellar/floor.tga"));
  EXPECT_TRUE(Loader().HasPicture("hall/photo.jpg"));
  // A flush lets every picture go with its bytes.
  Loader().Flush();
  EXPECT_EQ(Loader().GetPictureCount(), 0u);
  EXPECT_EQ(Loader().GetHeldBytes(), 0u);
}

// Room of two 40000-byte files: the third waits until the bytes of a room
// no longer wanted go, oldest first; the wanted rooms' files are never let
// go for it, and a file larger than the bound is left to the main thread.
TEST_F(BackgroundLoaderTest, ReadAheadStaysWithinItsBoundLettingGoOfRoomsNoLongerWanted) {
  const std::string huge = testing_util::SemiRandom(150000, 13);
  ASSERT_TRUE(WriteArchive("data.arc", {{"hall/a.bin", big_},
                                        {"hall/b.bin", big_},
                                        {"hall/c.bin", big_},
                                        {"cellar/d.bin", big_},
                                        {"cellar/e.bin", big_},
                                        {"cellar/f.bin", big_},
                                        {"attic/huge.bin", huge}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  const size_t limit = 100000;
  Loader().SetHeldLimit(limit);
  Gate gate;
  gate.Open();
  Loader().SetReadHook(gate.AsHook());

  EXPECT_EQ(Loader().QueueFiles({"hall/a.bin", "hall/b.bin", "hall/c.bin"}, "hall"), 3);
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 2 && !Loader().IsBusy(); }));
  EXPECT_TRUE(Loader().IsQueued("hall/c.bin")) << "the hall is still wanted: its third file waits";

  // The player moved on: the hall is no longer wanted, the cellar is.
  const std::vector<std::string> keep = {"cellar"};
  Loader().CancelQueuedExcept(&keep);
  EXPECT_FALSE(Held("hall/c.bin"));
  EXPECT_EQ(Loader().QueueFiles({"cellar/d.bin"}, "cellar"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsDone("cellar/d.bin") && !Loader().IsBusy(); }));
  EXPECT_FALSE(Loader().IsDone("hall/a.bin")) << "the oldest goes first";
  EXPECT_TRUE(Loader().IsDone("hall/b.bin")) << "no more than makes room";
  EXPECT_EQ(Loader().QueueFiles({"cellar/e.bin", "cellar/f.bin"}, "cellar"), 2);
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsDone("cellar/e.bin") && !Loader().IsBusy(); }));
  EXPECT_FALSE(Loader().IsDone("hall/b.bin"));
  // Bounded: twenty passes or more at a 1 ms pause, and a slow machine only
  // lets fewer of them show that f waits.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(Loader().IsQueued("cellar/f.bin")) << "the cellar's own files are kept";
  EXPECT_TRUE(Loader().IsDone("cellar/d.bin"));

  // A flush lets them go: f is read next.
  Loader().Flush();
  EXPECT_EQ(Loader().QueueFiles({"cellar/f.bin", "attic/huge.bin"}, "cellar"), 2);
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetQueuedCount() == 0 && !Loader().IsBusy(); }));
  EXPECT_TRUE(Loader().IsDone("cellar/f.bin"));
  EXPECT_FALSE(Loader().IsDone("attic/huge.bin")) << "larger than the whole bound";
  for (const std::string& name : gate.Entered()) EXPECT_NE(name, "attic/huge.bin");
  FileBuffer read;
  ASSERT_TRUE(Fs().LoadFile("attic/huge.bin", read));
  EXPECT_EQ(read.View(), huge);

  EXPECT_LE(Loader().GetPeakHeldBytes(), limit);
  EXPECT_GE(Loader().GetPeakHeldBytes(), 2 * big_.size());
  EXPECT_LE(Loader().GetHeldBytes(), limit);
}

// A picture whose bytes fit but whose pixels do not is read ahead
// undecoded; the main thread decodes it from the same bytes.
TEST_F(BackgroundLoaderTest, APictureBeyondTheBoundStaysUndecoded) {
  using platform::gfx::ImageFileFormat;
  const std::string wall = PictureFile(ImageFileFormat::kPng, 64, 64, 0xFF336699u);
  const std::string small = PictureFile(ImageFileFormat::kPng, 8, 8, 0xFF336699u);
  ASSERT_LT(wall.size() + small.size() + 8 * 8 * 4, 8000u);
  ASSERT_TRUE(WriteArchive("data.arc", {{"hall/wall.png", wall}, {"hall/small.png", small}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Loader().SetHeldLimit(8000);  // under the wall's 64 x 64 x 4 bytes
  EXPECT_EQ(Loader().QueueFiles({"hall/wall.png", "hall/small.png"}, "hall"), 2);
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 2 && !Loader().IsBusy(); }));
  EXPECT_FALSE(Loader().HasPicture("hall/wall.png"));
  EXPECT_TRUE(Loader().HasPicture("hall/small.png"));
  EXPECT_LE(Loader().GetPeakHeldBytes(), 8000u);
  FileBuffer bytes;
  ASSERT_TRUE(Fs().LoadFile("hall/wall.png", bytes));
  EXPECT_EQ(bytes.View(), wall);
}

// A room's pictures that found no room are decoded once room is given back
// and the room asks for them again: the desk's two 64 x 64 pictures do not
// both fit, the second waits undecoded, and the loader is settled; taking
// the first makes the room the second then takes.
TEST_F(BackgroundLoaderTest, APictureThatFoundNoRoomIsDecodedWhenAskedForAgainWithRoom) {
  using platform::gfx::ImageFileFormat;
  const std::string top = PictureFile(ImageFileFormat::kPng, 64, 64, 0xFF336699u);
  const std::string drawer = PictureFile(ImageFileFormat::kPng, 64, 64, 0xFF996633u);
  ASSERT_TRUE(WriteArchive("data.arc", {{"desk/top.png", top}, {"desk/drawer.png", drawer}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Loader().SetHeldLimit(top.size() + drawer.size() + 64 * 64 * 4 + 1000);
  EXPECT_EQ(Loader().QueueFiles({"desk/top.png", "desk/drawer.png"}, "desk"), 2);
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 2 && Loader().IsSettled(); }));
  EXPECT_TRUE(Loader().HasPicture("desk/top.png"));
  EXPECT_FALSE(Loader().HasPicture("desk/drawer.png"));
  EXPECT_EQ(Loader().QueueFiles({"desk/drawer.png"}, "desk"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsSettled(); }));
  EXPECT_FALSE(Loader().HasPicture("desk/drawer.png")) << "still no room";

  FileBuffer bytes;
  ASSERT_TRUE(Fs().LoadFile("desk/top.png", bytes));
  ASSERT_NE(Loader().TakePicture("desk/top.png", bytes.GetData(), bytes.GetSize()), nullptr);
  // The room asks again for the pictures it has not made: the drawer.
  EXPECT_EQ(Loader().QueueFiles({"desk/drawer.png"}, "desk"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().HasPicture("desk/drawer.png") && Loader().IsSettled(); }));
  EXPECT_FALSE(Loader().HasPicture("desk/top.png"));
  EXPECT_LE(Loader().GetPeakHeldBytes(), Loader().GetHeldLimit());

  // Let go with its room when the player moved on, and decoded again when
  // the room is wanted again.
  const std::vector<std::string> keep = {"hall"};
  Loader().CancelQueuedExcept(&keep);
  EXPECT_FALSE(Loader().HasPicture("desk/drawer.png"));
  EXPECT_EQ(Loader().QueueFiles({"desk/drawer.png"}, "desk"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().HasPicture("desk/drawer.png") && Loader().IsSettled(); }));
}

// A picture given out whose texture was given back since (its room was
// left) is decoded again on the thread when its room is queued again, and
// given out again; until then its bytes are only held.
TEST_F(BackgroundLoaderTest, APictureGivenOutIsDecodedAgainOnTheThreadWhenQueuedAgain) {
  using platform::gfx::ImageFileFormat;
  const std::string wall = PictureFile(ImageFileFormat::kPng, 32, 16, 0xFF336699u);
  ASSERT_TRUE(WriteArchive("data.arc", {{"hall/wall.png", wall}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Gate gate;
  gate.Open();
  Loader().SetReadHook(gate.AsHook());
  // Counted since the loader's start, which other tests of the process share.
  const size_t takenBefore = Loader().GetPicturesTaken();
  EXPECT_EQ(Loader().QueueFiles({"hall/wall.png"}, "hall"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().HasPicture("hall/wall.png") && Loader().IsSettled(); }));
  FileBuffer bytes;
  ASSERT_TRUE(Fs().LoadFile("hall/wall.png", bytes));
  ASSERT_NE(Loader().TakePicture("hall/wall.png", bytes.GetData(), bytes.GetSize()), nullptr);
  EXPECT_FALSE(Loader().HasPicture("hall/wall.png"));

  EXPECT_EQ(Loader().QueueFiles({"hall/wall.png"}, "hall"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().HasPicture("hall/wall.png") && Loader().IsSettled(); }));
  ASSERT_EQ(gate.Entered(), (std::vector<std::string>{"hall/wall.png", "hall/wall.png"}));
  EXPECT_NE(gate.Threads()[1], std::this_thread::get_id());
  FileBuffer again;
  ASSERT_TRUE(Fs().LoadFile("hall/wall.png", again));
  const auto picture = Loader().TakePicture("hall/wall.png", again.GetData(), again.GetSize());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 32u);
  EXPECT_EQ(Loader().GetPicturesTaken(), takenBefore + 2);
}

// The room about to be entered is read before everything queued earlier
// and without the pause between passes; a long pause is cut short for it.
// The others wait their pause again once it is read.
TEST_F(BackgroundLoaderTest, TheRoomQueuedFirstIsReadBeforeTheOthersWithoutPausing) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"cellar/a.bin", noise_},
                                        {"cellar/b.bin", noise_},
                                        {"hall/x.bin", noise_},
                                        {"hall/y.bin", noise_},
                                        {"attic/z.bin", noise_}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Gate gate;
  Loader().SetReadHook(gate.AsHook());
  EXPECT_EQ(Loader().QueueFiles({"cellar/a.bin", "cellar/b.bin"}, "cellar"), 2);
  ASSERT_TRUE(gate.WaitEntered(1));
  EXPECT_TRUE(Loader().IsPending("cellar/a.bin")) << "being read";
  EXPECT_TRUE(Loader().IsPending("cellar/b.bin")) << "queued";
  // Ten minutes between passes: only the first room's files get past it.
  Loader().SetPauses(0, 600000);
  EXPECT_EQ(Loader().QueueFilesFirst({"hall/x.bin", "hall/y.bin"}, "hall"), 2);
  gate.Open();
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsDone("hall/y.bin") && !Loader().IsBusy(); }));
  EXPECT_EQ(gate.Entered(), (std::vector<std::string>{"cellar/a.bin", "hall/x.bin", "hall/y.bin"}));
  EXPECT_FALSE(Loader().IsPending("hall/x.bin"));
  EXPECT_TRUE(Loader().IsQueued("cellar/b.bin"));

  // The thread sleeps its pause now; another room asked for first wakes it.
  EXPECT_EQ(Loader().QueueFilesFirst({"attic/z.bin"}, "attic"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsDone("attic/z.bin") && !Loader().IsBusy(); }));
  EXPECT_TRUE(Loader().IsQueued("cellar/b.bin"));
  EXPECT_EQ(gate.Entered().size(), 4u);
}

// The room asked for first waits for room it cannot take from a room
// ranked before it, and holds up none of that room's files meanwhile.
TEST_F(BackgroundLoaderTest, TheFirstRoomWaitingForRoomHoldsUpNoOther) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"desk/a.bin", big_},
                                        {"desk/small.bin", noise_},
                                        {"garden/g1.bin", big_},
                                        {"garden/g2.bin", big_}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Loader().SetHeldLimit(100000);
  const std::vector<std::string> deskFirst = {"desk", "garden"};
  Loader().CancelQueuedExcept(&deskFirst);
  EXPECT_EQ(Loader().QueueFiles({"desk/a.bin"}, "desk"), 1);
  EXPECT_EQ(Loader().QueueFiles({"garden/g1.bin"}, "garden"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().GetDoneCount() == 2 && Loader().IsSettled(); }));
  EXPECT_EQ(Loader().QueueFilesFirst({"garden/g2.bin"}, "garden"), 1);
  EXPECT_EQ(Loader().QueueFiles({"desk/small.bin"}, "desk"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsDone("desk/small.bin") && Loader().IsSettled(); }));
  EXPECT_TRUE(Loader().IsQueued("garden/g2.bin"));
  EXPECT_LE(Loader().GetPeakHeldBytes(), 100000u);
}

// The loader says it reads nothing more while the next file waits for room
// that only the rooms still wanted hold.
TEST_F(BackgroundLoaderTest, ItIsSettledWhileItsNextFileWaitsForRoom) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"hall/a.bin", big_}, {"hall/b.bin", big_}, {"hall/c.bin", big_}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Loader().SetHeldLimit(100000);
  EXPECT_EQ(Loader().QueueFiles({"hall/a.bin", "hall/b.bin", "hall/c.bin"}, "hall"), 3);
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsSettled(); }));
  EXPECT_EQ(Loader().GetDoneCount(), 2u);
  EXPECT_TRUE(Loader().IsQueued("hall/c.bin"));
  Loader().DropFile("hall/a.bin");
  EXPECT_EQ(Loader().QueueFiles({"hall/c.bin"}, "hall"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsSettled(); }));
  EXPECT_TRUE(Loader().IsDone("hall/c.bin"));
  Loader().Stop();
  EXPECT_TRUE(Loader().IsSettled()) << "without a thread";
}

// The rooms wanted are wanted in order: a room asked for first takes the
// room the pictures of a room asked for after it hold (their bytes stay),
// never the other way round.
TEST_F(BackgroundLoaderTest, ARoomWantedFirstTakesTheRoomOfThePicturesOfOneWantedAfterIt) {
  using platform::gfx::ImageFileFormat;
  const std::string wall = PictureFile(ImageFileFormat::kPng, 64, 64, 0xFF336699u);
  const std::string top = PictureFile(ImageFileFormat::kPng, 64, 64, 0xFF996633u);
  ASSERT_TRUE(WriteArchive("data.arc", {{"hall/wall.png", wall}, {"desk/top.png", top}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Loader().SetHeldLimit(wall.size() + top.size() + 64 * 64 * 4 + 1000);
  const std::vector<std::string> hallFirst = {"hall", "desk"};
  Loader().CancelQueuedExcept(&hallFirst);
  EXPECT_EQ(Loader().QueueFiles({"hall/wall.png"}, "hall"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().HasPicture("hall/wall.png") && Loader().IsSettled(); }));
  EXPECT_EQ(Loader().QueueFiles({"desk/top.png"}, "desk"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().IsDone("desk/top.png") && Loader().IsSettled(); }));
  EXPECT_TRUE(Loader().HasPicture("hall/wall.png")) << "the hall comes first";
  EXPECT_FALSE(Loader().HasPicture("desk/top.png"));

  const std::vector<std::string> deskFirst = {"desk", "hall"};
  Loader().CancelQueuedExcept(&deskFirst);
  EXPECT_EQ(Loader().QueueFiles({"desk/top.png"}, "desk"), 1);
  EXPECT_EQ(Loader().QueueFiles({"hall/wall.png"}, "hall"), 1);
  ASSERT_TRUE(WaitUntil([&] { return Loader().HasPicture("desk/top.png") && Loader().IsSettled(); }));
  EXPECT_FALSE(Loader().HasPicture("hall/wall.png")) << "the hall now comes after the desk";
  EXPECT_TRUE(Loader().IsDone("hall/wall.png")) << "its bytes stay";
  EXPECT_LE(Loader().GetPeakHeldBytes(), Loader().GetHeldLimit());
}

}  // namespace
