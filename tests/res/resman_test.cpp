/*
 * Drives the resource manager with fake resources that count how often they are built and
 * released, so no picture is ever decoded. Creators registered by extension make the fakes, and
 * Get loads small files from a temporary folder into them. ResMan is one object for the whole
 * process, so the fixture clears it before and after each test. Time is the number in g_frame,
 * which tests set by hand.
 */
#include "res/resman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "res/archive_fixture.h"

namespace {

using res::ResMan;
using res::TZKResourceFile;
using testing_util::InTempFolder;
using testing_util::LogCapture;

// Counts calls of MakeSurface and MakeOther; MakeFile leaves it alone.
int g_created = 0;
int g_released = 0;  // releases of every fake resource, deleted ones too
// Passed to ResMan through FakeFrame. Tests move it forwards or back to choose how old a resource
// looks.
uint32_t g_frame = 0;
uint32_t FakeFrame() { return g_frame; }

// A resource that records what it was asked to do.
class FakeResource : public TZKResourceFile {
 public:
  explicit FakeResource(int32_t kind = kKindSurface, const char* tag = "fake") : tag_(tag) { kind_ = kind; }
  // Reaching kReady depends on this call: the fake sets the state itself when its bytes have
  // arrived. The counter tells a rebuilt resource from one that was merely found again.
  void OnFileLoaded() override {
    ++built;
    state_ = kReady;
  }
  // Only marks and counts. The object stays usable, so a test can release it repeatedly and still
  // read its counters.
  void Release() override {
    ++released;
    ++g_released;
    state_ = kReleased;
  }
  bool GetTextureMemory(res::TextureMemory& out) const override {
    out = memory;
    return true;
  }
  const char* Tag() const { return tag_; }

  int built = 0;
  int released = 0;
  res::TextureMemory memory;

 private:
  const char* tag_;
};

TZKResourceFile* MakeSurface() {
  ++g_created;
  return new FakeResource();
}
TZKResourceFile* MakeOther() {
  ++g_created;
  return new FakeResource(TZKResourceFile::kKindSurface, "other");
}
TZKResourceFile* MakeFile() { return new FakeResource(TZKResourceFile::kKindFile); }
// Stands for a creator that is registered but fails to produce anything.
TZKResourceFile* MakeNothing() { return nullptr; }

// Valid because the creators in these tests return FakeResource or null. Null stays null, so a
// test may cast first and assert afterwards.
FakeResource* AsFake(TZKResourceFile* r) { return static_cast<FakeResource*>(r); }

class ResManTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must drop the registered creators along with the resources, or "png" would still be known
    // from an earlier test and its first registration would be logged as a double one.
    ResMan::Instance().Clear();
    ResMan::SetFrameCounter(&FakeFrame);
    g_created = 0;
    g_frame = 0;
    // Each file contains its own name, so a test can tell from the bytes which file was read.
    for (const char* name : {"pictures/bg.png", "pictures/a.png", "pictures/b.png", "pictures/c.png", "info.dat"})
      folder_.Dir().Write(name, std::string("bytes of ") + name);
    // Exists but has no bytes, which fails differently from a file that is missing.
    folder_.Dir().Write("pictures/empty.png", "");
  }
  void TearDown() override {
    ResMan::Instance().Clear();
    ResMan::SetFrameCounter(nullptr);
  }
  ResMan& Rm() { return ResMan::Instance(); }

  InTempFolder folder_;
};

TEST_F(ResManTest, CreatesByExtensionAndSharesByName) {
  Rm().RegisterExtension("png", &MakeSurface);
  EXPECT_TRUE(ResMan::IsAlive());
  TZKResourceFile* bg = Rm().Get("Pictures/Bg.PNG");
  ASSERT_NE(bg, nullptr);
  // The name is the lower-case key under which the resource is shared; the path keeps the spelling
  // of the first request.
  EXPECT_EQ(bg->GetName(), "pictures/bg.png");
  EXPECT_EQ(bg->GetPath(), "Pictures/Bg.PNG");
  EXPECT_EQ(bg->GetExtension(), "png");
  EXPECT_EQ(bg->GetState(), TZKResourceFile::kReady);
  EXPECT_EQ(std::string(bg->GetFile().View()), "bytes of pictures/bg.png");
  EXPECT_EQ(AsFake(bg)->built, 1);
  EXPECT_EQ(Rm().Get("pictures/bg.png"), bg);
  EXPECT_EQ(Rm().Get("PICTURES/BG.png"), bg);
  // Three requests in different spellings led to one creation.
  EXPECT_EQ(g_created, 1);
  EXPECT_EQ(Rm().GetCount(), 1u);
}

TEST_F(ResManTest, FailuresAreLoggedAndNotKept) {
  Rm().RegisterExtension("png", &MakeSurface);
  Rm().RegisterExtension("nul", &MakeNothing);
  // In the order a request can fail: no extension, an extension without a creator, a creator that
  // returns null, a file that is not there, and a file with no bytes. The first three end before a
  // file is read.
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"pictures/noext", "Unable to find loader function for resource pictures/noext"},
      {"pictures/x.bmp", "Unable to find loader function for resource pictures/x.bmp"},
      {"pictures/x.nul", "Unable to find create resource pictures/x.nul"},
      {"pictures/missing.png", "Error loading resource pictures/missing.png"},
      {"pictures/empty.png", "Unable to load surface pictures/empty.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(Rm().Get(c.name), nullptr);
    EXPECT_TRUE(log.Contains(c.message, MSG_ERROR));
  }
  // A failed name is tried again on the next Get.
  const int before = g_created;
  EXPECT_EQ(Rm().Get("pictures/missing.png"), nullptr);
  // One more creation shows that the failure itself is not remembered.
  EXPECT_EQ(g_created, before + 1);
  EXPECT_EQ(Rm().GetCount(), 0u);
}

TEST_F(ResManTest, DoubleRegistrationReplacesTheCreator) {
  LogCapture log;
  Rm().RegisterExtension("png", &MakeSurface);
  EXPECT_TRUE(log.Contains("Register extension png in resource manager", MSG_INIT));
  // The extension is matched without case, so "PNG" takes the place of "png", while the log
  // repeats it as it was given.
  Rm().RegisterExtension("PNG", &MakeOther);
  EXPECT_TRUE(log.Contains("Double register extension PNG in resource manager", MSG_WARNING));
  TZKResourceFile* r = Rm().Get("pictures/a.png");
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(AsFake(r)->Tag(), "other");
}

TEST_F(ResManTest, ReleaseUnusedSparesResourcesInUse) {
  Rm().RegisterExtension("png", &MakeSurface);
  Rm().RegisterExtension("dat", &MakeFile);
  auto* used = AsFake(Rm().Get("pictures/a.png"));
  auto* unused = AsFake(Rm().Get("pictures/b.png"));
  auto* plain = AsFake(Rm().Get("info.dat"));
  ASSERT_TRUE(used && unused && plain);
  used->AddUse();

  // With false, a resource with a use count is spared; with true, further down, it is released
  // too.
  Rm().ReleaseUnused(false);
  EXPECT_EQ(used->released, 0);
  EXPECT_EQ(unused->released, 1);
  EXPECT_EQ(plain->released, 0);  // only surfaces take part
  Rm().ReleaseUnused(true);
  EXPECT_EQ(used->released, 1);
  EXPECT_EQ(plain->released, 0);

  Rm().ReleaseResource("PICTURES/A.PNG");
  // Releasing by name looks neither at the use count nor at the state, so the resource is released
  // a second time.
  EXPECT_EQ(used->released, 2);
  // A name that was never loaded is ignored.
  Rm().ReleaseResource("pictures/none.png");
  Rm().ReleaseAll();
  // Resources of the file kind, passed over by ReleaseUnused, are released by ReleaseAll.
  EXPECT_EQ(plain->released, 1);
}

TEST_F(ResManTest, ReleaseIdleComparesFramesUnsigned) {
  Rm().RegisterExtension("png", &MakeSurface);
  g_frame = 10;
  // Get stamps the resource with the current frame, 10 here and 100 for the next one.
  auto* old = AsFake(Rm().Get("pictures/a.png"));
  g_frame = 100;
  auto* fresh = AsFake(Rm().Get("pictures/b.png"));
  EXPECT_EQ(old->GetLastUsedFrame(), 10u);

  // 10 + 0x7FFFFFFF is 0x80000009. Unsigned, that lies above the current frame and the resource
  // stays; as a signed number it would be negative, and the resource would be released as idle.
  g_frame = 0x7FFFFFF0u;
  Rm().ReleaseIdle(0x7FFFFFFF);
  EXPECT_EQ(old->released + fresh->released, 0);

  g_frame = 150;
  Rm().ReleaseIdle(50);
  EXPECT_EQ(old->released, 1);    // 10 + 50 < 150
  EXPECT_EQ(fresh->released, 0);  // 100 + 50 is not below 150
}

TEST_F(ResManTest, ReloadRebuildsFromTheKeptBytes) {
  Rm().RegisterExtension("png", &MakeSurface);
  auto* r = AsFake(Rm().Get("pictures/a.png"));
  ASSERT_NE(r, nullptr);
  // The file goes away; the kept bytes still rebuild the resource.
  std::remove("pictures/a.png");
  Rm().ReloadAll();
  EXPECT_EQ(r->released, 1);
  // Once from Get and once from ReloadAll, which released the resource first and then built it
  // again without reading the disk.
  EXPECT_EQ(r->built, 2);
  EXPECT_EQ(r->GetState(), TZKResourceFile::kReady);
  // Reload reads the file again, which is now missing.
  LogCapture log;
  r->Reload();
  EXPECT_EQ(r->GetState(), TZKResourceFile::kFailed);
  EXPECT_TRUE(log.Contains("Unable to load surface pictures/a.png"));
}

TEST_F(ResManTest, StatesAreLoggedAndCounted) {
  Rm().RegisterExtension("png", &MakeSurface);
  Rm().RegisterExtension("dat", &MakeFile);
  auto* a = AsFake(Rm().Get("pictures/a.png"));
  auto* b = AsFake(Rm().Get("pictures/b.png"));
  ASSERT_TRUE(Rm().Get("info.dat"));
  ASSERT_TRUE(a && b);
  a->AddUse();
  // Released directly, not through the manager: LogStates has to read the state from the resource
  // itself.
  b->Release();
  LogCapture log;
  Rm().LogStates();
  // The number in brackets is the use count.
  EXPECT_TRUE(log.Contains("    pictures/a.png  [1]  ready", MSG_COMMENT));
  EXPECT_TRUE(log.Contains("    pictures/b.png  [0]  released", MSG_COMMENT));
  // Only surfaces are listed, so the loaded file of the other kind does not appear.
  EXPECT_FALSE(log.Contains("info.dat"));
  EXPECT_TRUE(log.Contains("    TOTAL RESOURCE STATES : "));
  EXPECT_TRUE(log.Contains("       - ready : 1"));
  EXPECT_TRUE(log.Contains("       - released : 1"));
  EXPECT_TRUE(log.Contains("       - failed : 0"));

  const struct {
    int32_t state;
    const char* name;
  } names[] = {{0, "new"},      {1, "loading"}, {2, "cached"}, {3, "ready"},
               {4, "released"}, {5, "failed"},  {6, "unknown"}, {-1, "unknown"}};
  // Numbers outside 0 to 5 get a name as well, so a stray state can be logged without reading past
  // a table.
  for (const auto& n : names) EXPECT_STREQ(TZKResourceFile::StateName(n.state), n.name);
}

TEST_F(ResManTest, TextureMemoryDumpSumsReadySurfaces) {
  Rm().RegisterExtension("png", &MakeSurface);
  auto* a = AsFake(Rm().Get("pictures/a.png"));
  auto* b = AsFake(Rm().Get("pictures/b.png"));
  auto* c = AsFake(Rm().Get("pictures/c.png"));
  ASSERT_TRUE(a && b && c);
  // Total bytes, then the compressed, uncompressed and palettised shares of them, then the two
  // sides. Each fake puts its whole size into one share so that the sums can be told apart.
  a->memory = {3 * 1024 * 1024, 3 * 1024 * 1024, 0, 0, 1024, 1024};
  b->memory = {64 * 1024, 0, 64 * 1024, 0, 128, 128};
  c->memory = {2048, 0, 0, 2048, 32, 16};
  c->Release();  // released surfaces are not counted

  LogCapture log;
  const ResMan::TextureTotals t = Rm().DumpTextureMemory(true);
  // 3145728 + 65536 = 3211264 bytes, logged below as 3136 kb. Megabytes are cut to whole numbers,
  // so that reads as 3 MB and 64 kb as 0 MB.
  EXPECT_EQ(t.bytes, 3u * 1024 * 1024 + 64 * 1024);
  EXPECT_EQ(t.surfaces, 2u);
  EXPECT_EQ(t.compressedKb, 3072u);
  EXPECT_EQ(t.uncompressedKb, 64u);
  EXPECT_EQ(t.palettisedKb, 0u);
  EXPECT_TRUE(log.Contains("==================== TEX MEM DUMP ===================================", MSG_WARNING));
  // The logged count takes in the released surface, while the returned one covers only the two
  // that are ready.
  EXPECT_TRUE(log.Contains(" Total surfaces 3"));
  EXPECT_TRUE(log.Contains(" Total memory 3136 kb (3 MB"));
  EXPECT_TRUE(log.Contains(" Compressed textures [1]:3072 kb (3 MB"));
  EXPECT_TRUE(log.Contains(" Uncompressed textures [1]:64 kb (0 MB"));
  EXPECT_TRUE(log.Contains(" Pallettized textures [0]:0 kb (0 MB"));
  // Smallest first.
  std::vector<std::string> images;
  for (const auto& line : log.Lines())
    if (line.text.find("IMG ") != std::string::npos) images.push_back(line.text);
  ASSERT_EQ(images.size(), 2u);
  // The small picture was loaded second but comes first, so the order is by size and not by
  // loading.
  EXPECT_NE(images[0].find("IMG pictures/b.png[128x128], 64kb"), std::string::npos);
  EXPECT_NE(images[1].find("IMG pictures/a.png[1024x1024], 3072kb"), std::string::npos);

  log.Clear();
  // With false the dump must not log a single line.
  Rm().DumpTextureMemory(false);
  EXPECT_TRUE(log.Lines().empty());
}

// The game's teardown before a reload: every resource is released, those in
// use as well, and forgotten, so the next start reads its files afresh. A
// resource something still holds stays alive, released, for its holder.
TEST_F(ResManTest, DropAllReleasesAndForgetsEveryResourceButKeepsTheCreators) {
  Rm().RegisterExtension("png", &MakeSurface);
  Rm().RegisterExtension("dat", &MakeFile);
  FakeResource* unused = AsFake(Rm().Get("pictures/a.png"));
  FakeResource* held = AsFake(Rm().Get("pictures/b.png"));
  FakeResource* file = AsFake(Rm().Get("info.dat"));
  ASSERT_TRUE(unused && held && file);
  held->AddUse();
  // Reset after the loading above, so that both counters cover only DropAll and what follows it.
  g_created = 0;
  g_released = 0;
  Rm().DropAll();
  EXPECT_EQ(Rm().GetCount(), 0u);
  // Read from the global counter, because resources that nothing holds may be gone by now and
  // their own fields must not be touched. Only held can still be looked at.
  EXPECT_EQ(g_released, 3) << "each resource once";
  EXPECT_EQ(held->released, 1) << "in use, and released all the same";
  EXPECT_EQ(held->GetState(), TZKResourceFile::kReleased);
  EXPECT_EQ(held->GetUseCount(), 1);
  // The creators stay: the next start asks for the same names again.
  TZKResourceFile* again = Rm().Get("pictures/b.png");
  ASSERT_NE(again, nullptr);
  // The name now belongs to a new object, while the holder keeps the old, released one. The two
  // exist side by side.
  EXPECT_NE(again, held);
  EXPECT_EQ(AsFake(again)->built, 1);
  EXPECT_EQ(g_created, 1);
  EXPECT_EQ(Rm().GetCount(), 1u);
  // Gives the use back last, since the checks above still need held alive.
  held->RemoveUse();
}

TEST(ResourceFileTest, InitFromMemoryAndEmptyNames) {
  FakeResource r;
  const char bytes[] = "png bytes";
  // Nine bytes, without the terminator of the array.
  r.InitFromMemory(bytes, 9);
  EXPECT_EQ(r.GetName(), "FROM_MEMORY");
  EXPECT_EQ(r.GetPath(), "MEMORY");
  EXPECT_EQ(r.GetExtension(), "");
  EXPECT_EQ(r.GetHash(), 0u);
  // Stops at kCached: the bytes are there, but the fake's OnFileLoaded, which would set kReady,
  // has not had its turn.
  EXPECT_EQ(r.GetState(), TZKResourceFile::kCached);
  EXPECT_EQ(std::string(r.GetFile().View()), "png bytes");
  EXPECT_EQ(r.GetFile().GetName(), "FROM_MEMORY");

  LogCapture log;
  FakeResource empty;
  EXPECT_FALSE(empty.Init(""));
  EXPECT_TRUE(log.Contains("Unable to find resource ", MSG_WARNING));
  // An empty name is turned down before the state changes.
  EXPECT_EQ(empty.GetState(), TZKResourceFile::kNew);
}

}  // namespace
