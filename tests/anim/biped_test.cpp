// Biped animations: the Lua and binary forms, the package's exact bytes,
// the loading order with its fallback and writing rules, bone sampling, and
// the instance's time, sorting, mirroring, children, drawing and hit tests.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "anim/biped_data.h"
#include "anim/biped_instance.h"
#include "anim_fixture.h"
#include "base/file_io.h"
#include "base/hash.h"
#include "bytes_builder.h"
#include "common/le_bytes.h"
#include "core/service_hooks.h"
#include "gfx/graphics.h"
#include "res/archive_writer.h"
#include "res/data_files_vfs.h"
#include "res/vfs.h"
#include "ui/fonts/font_manager.h"

namespace {

using anim_test::Bytes;
using anim_test::ReadFile;
using anim_test::WriteFile;
using bones::BipedAnimation;
using bones::BipedAnimSet;
using bones::BipedBoneInstance;
using bones::BipedInstance;
using bones::BipedKey;
using math::Vec2;

// One bone of a hand-made animation.
struct BoneSpec {
  const char* name;
  const char* image;
  int16_t sortLeft;
  int16_t sortRight;
  float x, y, rotation;
};

BipedAnimation* MakeAnimation(const std::string& name, const std::vector<BoneSpec>& specs, int frames) {
  auto* a = new BipedAnimation();
  a->name = name;
  a->sourcePath = name;
  a->frameCount = frames;
  a->length = static_cast<float>(frames) * 0.033333335f;
  a->bounds[0] = -50.0f;
  a->bounds[1] = -100.0f;
  a->bounds[2] = 50.0f;
  a->bounds[3] = 10.0f;
  for (const BoneSpec& s : specs) {
    bones::BipedBone b;
    b.name = s.name;
    b.nameHash = util::HashNoCase(s.name);
    b.defaultImage = s.image;
    b.height = 32.0f;
    b.sortLeft = s.sortLeft;
    b.sortRight = s.sortRight;
    b.keyCount = frames;
    for (int k = 0; k < frames; ++k) {
      BipedKey key;
      key.x = s.x;
      key.y = s.y;
      key.rotation = s.rotation;
      key.flags = BipedKey::kVisible;
      b.keys.push_back(key);
    }
    a->bones.push_back(std::move(b));
  }
  a->boneCount = static_cast<int32_t>(a->bones.size());
  return a;
}

// The binary form of a one-bone, two-frame animation, byte by byte.
std::string HandBinary() {
  Bytes b;
  b.Raw("bpib").I32(8).I32(2).I32(66).I32(123456).I32(-2000).I32(40000).I32(5000).I32(2).I32(1);
  b.Text("arm", 64).I32(12500).Text("arm.png", 64).I16(3).I16(-1);
  b.F32(90.0f).F32(1.5f).F32(-2.0f).U8(1).U8(0).U8(0).U8(0);
  b.F32(270.0f).F32(0.0f).F32(0.0f).U8(0).U8(0).U8(0).U8(0);
  return b.s;
}

BipedAnimation HandAnimation() {
  BipedAnimation a;
  a.name = "wave";
  a.length = 0.0666f;
  a.bounds[0] = 123.4567f;
  a.bounds[1] = -2.0f;
  a.bounds[2] = 40.0f;
  a.bounds[3] = 5.0f;
  a.frameCount = 2;
  bones::BipedBone arm;
  arm.name = "arm";
  arm.defaultImage = "arm.png";
  arm.height = 12.5f;
  arm.sortLeft = 3;
  arm.sortRight = -1;
  arm.keyCount = 2;
  arm.keys.resize(2);
  arm.keys[0] = {90.0f, 1.5f, -2.0f, BipedKey::kVisible, {0, 0, 0}};
  arm.keys[1] = {270.0f, 0.0f, 0.0f, 0, {0, 0, 0}};
  a.bones.push_back(arm);
  a.boneCount = 1;
  return a;
}

class BipedFileTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    vfs::InstallDataFiles();
    hooks::SetLoadingCallback([](void* user) { ++*static_cast<int*>(user); }, &callbacks_);
  }
  void TearDown() override {
    hooks::SetLoadingCallback(nullptr, nullptr);
    vfs::FileSystem::Instance().UnmountAll();
    vfs::UninstallDataFiles();
    AnimTest::TearDown();
  }
  // An archive of the given files, mounted.
  void Mount(const std::vector<std::pair<std::string, std::string>>& files) {
    vfs::ArchiveWriter writer;
    ASSERT_TRUE(writer.Open("data.arc"));
    for (const auto& [name, bytes] : files) ASSERT_TRUE(writer.Add(name, bytes.data(), static_cast<uint32_t>(bytes.size())));
    ASSERT_TRUE(writer.Finish());
    ASSERT_TRUE(vfs::FileSystem::Instance().MountArchive("data.arc"));
  }
  int callbacks_ = 0;
};

TEST_F(BipedFileTest, ALuaAnimationIsReadBoneByBone) {
  std::string frames;
  for (int i = 0; i < 45; ++i) frames += "{ Pos = { " + std::to_string(i) + ", -3 }, Rot = -30 },";
  WriteFile("anim/walk.sbp",
            "AnimationData = {\n"
            " { Name = 'Body', Height = 40, DefaultImg = 'body.png', DefaultsortL = 4, Frames = { " + frames + " } },\n"
            " { Name = 'arm', DefaultsortL = 1, DefaultsortR = 7, Frames = { { Rot = -400, Visible = false }, 5 } },\n"
            " { Name = 'legs' },\n"
            " 'not a bone' }\n");
  testing_util::LogCapture log;
  BipedAnimSet set;
  EXPECT_TRUE(set.ReadScript("anim/walk.sbp"));
  EXPECT_EQ(callbacks_, 1);
  const BipedAnimation* a = set.Find("WALK");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->sourcePath, "anim/walk.sbp");
  EXPECT_EQ(a->frameCount, 45);
  EXPECT_FLOAT_EQ(a->length, 1.5000001f);
  ASSERT_EQ(a->bones.size(), 4u);
  const bones::BipedBone& body = a->bones[0];
  EXPECT_EQ(body.nameHash, util::HashNoCase("BODY"));
  EXPECT_EQ(body.sortLeft, 4);
  EXPECT_EQ(body.sortRight, 4);  // follows the left value
  EXPECT_FLOAT_EQ(body.height, 40.0f);
  EXPECT_FLOAT_EQ(body.keys[44].x, 44.0f);
  EXPECT_FLOAT_EQ(body.keys[0].rotation, 330.0f);
  EXPECT_EQ(body.keys[0].flags, BipedKey::kVisible);
  const bones::BipedBone& arm = a->bones[1];
  EXPECT_EQ(arm.sortRight, 7);
  EXPECT_FLOAT_EQ(arm.keys[0].rotation, -40.0f);  // 360 added once
  EXPECT_EQ(arm.keys[0].flags, 0);
  EXPECT_EQ(arm.keys[1].flags, 0);  // not a table: zero and invisible
  EXPECT_EQ(a->bones[2].keyCount, 0);
  EXPECT_TRUE(log.Contains("Bone legs in animation walk has no animations!", MSG_WARNING));
  EXPECT_FLOAT_EQ(a->bounds[0], 0.0f);
  EXPECT_FLOAT_EQ(a->bounds[1], -3.0f);
  EXPECT_FLOAT_EQ(a->bounds[2], 44.0f);
  EXPECT_FLOAT_EQ(a->bounds[3], 0.0f);
  // A name already present is skipped without a word.
  log.Clear();
  EXPECT_TRUE(set.ReadScript("bganim/Walk.sbp"));
  EXPECT_TRUE(log.Lines().empty());
  WriteFile("anim/bad.sbp", "AnimationData = {");
  EXPECT_FALSE(set.ReadScript("anim/bad.sbp"));
  EXPECT_TRUE(log.Contains("Unable to load biped data anim/bad.sbp!", MSG_ERROR));
}

TEST_F(BipedFileTest, TheBinaryFormHasTheGoldenBytesAndReadsBack) {
  util::MemoryFile memory;
  ASSERT_TRUE(memory.Open());
  ASSERT_TRUE(BipedAnimSet::WriteBinary(memory, HandAnimation()));
  const std::string written(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize());
  EXPECT_EQ(written, HandBinary());

  BipedAnimSet set;
  const std::string bytes = HandBinary();
  ASSERT_TRUE(set.ReadBinary("anim/wave.bpp", reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<uint32_t>(bytes.size())));
  const BipedAnimation* a = set.Find("wave");
  ASSERT_TRUE(a);
  EXPECT_FLOAT_EQ(a->bounds[0], 123.456f);
  EXPECT_FLOAT_EQ(a->length, 0.066f);
  EXPECT_EQ(a->frameCount, 2);
  ASSERT_EQ(a->bones.size(), 1u);
  EXPECT_EQ(a->bones[0].name, "arm");
  EXPECT_EQ(a->bones[0].defaultImage, "arm.png");
  EXPECT_FLOAT_EQ(a->bones[0].height, 12.5f);
  EXPECT_EQ(a->bones[0].sortRight, -1);
  EXPECT_FLOAT_EQ(a->bones[0].keys[0].x, 1.5f);
  EXPECT_EQ(a->bones[0].keys[1].flags, 0);

  // A bone with fewer keys than the animation repeats them; one without
  // keys is stored invisible.
  BipedAnimation uneven = HandAnimation();
  uneven.frameCount = 3;
  bones::BipedBone empty;
  empty.name = "none";
  uneven.bones.push_back(empty);
  util::MemoryFile m2;
  ASSERT_TRUE(m2.Open());
  BipedAnimSet::WriteBinary(m2, uneven);
  EXPECT_EQ(m2.GetSize(), 40u + 2u * (136u + 3u * 16u));
  BipedAnimSet back;
  ASSERT_TRUE(back.ReadBinary("u", m2.GetBuffer(), m2.GetSize()));
  EXPECT_FLOAT_EQ(back.Find("u")->bones[0].keys[2].rotation, 90.0f);
  EXPECT_EQ(back.Find("u")->bones[1].keys[2].flags, 0);
}

TEST_F(BipedFileTest, DamagedBinaryAnimationsAreNotAdded) {
  testing_util::LogCapture log;
  const std::string good = HandBinary();
  struct Case {
    const char* name;
    std::string bytes;
    const char* line;
  } cases[] = {
      {"empty", "", "+Animation file has invalid magic or version ID"},
      {"wrong magic", "bipb" + good.substr(4), "+Animation file has invalid magic or version ID"},
      {"wrong version", Bytes().Raw("bpib").I32(8).I32(3).s + good.substr(12), "invalid magic or version"},
      {"header cut short", good.substr(0, 30), "+Animation file has invalid magic or version ID"},
      {"bone cut short", good.substr(0, 100), "is cut short"},
      {"keys cut short", good.substr(0, good.size() - 1), "is cut short"},
      {"huge frame count", [&] {
         std::string b = good;
         testing_util::PutU32(b, 32, 0x7FFFFFFF);
         return b;
       }(),
       "is cut short"},
      {"negative bone count", [&] {
         std::string b = good;
         testing_util::PutU32(b, 36, 0xFFFFFFFF);
         return b;
       }(),
       "is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    BipedAnimSet set;
    EXPECT_FALSE(set.ReadBinary("x.bpp", reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                static_cast<uint32_t>(c.bytes.size())));
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_TRUE(log.Contains(c.line, MSG_ERROR));
  }
}

// Copies of the game started side by side write the pack beside the program
// while others read it: a reader sees no file or a whole one, never a part.
TEST_F(BipedFileTest, AReaderNeverSeesAPartOfAPackBeingWritten) {
  BipedAnimSet set;
  for (int i = 0; i < 40; ++i) set.Add("wave" + std::to_string(i), new BipedAnimation(HandAnimation()));
  ASSERT_TRUE(set.SavePak("out/race.pak"));
  const std::string whole = ReadFile("out/race.pak");
  ASSERT_GT(whole.size(), 4096u);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 150; ++i) set.SavePak("out/race.pak");
    done = true;
  });
  int reads = 0, partial = 0;
  while (!done) {
    const std::string got = ReadFile("out/race.pak");
    ++reads;
    if (got != whole) ++partial;
  }
  writer.join();
  EXPECT_GT(reads, 0);
  EXPECT_EQ(partial, 0) << "of " << reads << " reads";
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator("out"))
    if (e.path().extension() == ".part") left.push_back(e.path().string());
  EXPECT_TRUE(left.empty()) << left.front();
}

TEST_F(BipedFileTest, ThePackageHasTheGoldenBytes) {
  BipedAnimSet set;
  set.Add("wave", new BipedAnimation(HandAnimation()));
  ASSERT_TRUE(set.SavePak("out/mega.pak"));
  const std::string binary = HandBinary();
  const std::string want = Bytes()
                               .Raw("BGIB")
                               .I32(2)
                               .I32(1)
                               .Text("wave", 64)
                               .I32(static_cast<int32_t>(binary.size()))
                               .Raw(binary)
                               .s;
  EXPECT_EQ(ReadFile("out/mega.pak"), want);
  BipedAnimSet back;
  ASSERT_TRUE(back.LoadPak("out/mega.pak"));
  ASSERT_TRUE(back.Find("wave"));
  EXPECT_EQ(back.Find("wave")->sourcePath, "wave");

  // An empty set writes nothing.
  BipedAnimSet none;
  EXPECT_TRUE(none.SavePak("out/none.pak"));
  EXPECT_FALSE(std::filesystem::exists("out/none.pak"));

  testing_util::LogCapture log;
  WriteFile("out/bad.pak", Bytes().Raw("XGIB").I32(2).I32(0).s);
  EXPECT_FALSE(back.LoadPak("out/bad.pak"));
  EXPECT_TRUE(log.Contains("Error in PAK File Magic #", MSG_ERROR));
  WriteFile("out/bad.pak", Bytes().Raw("BGIB").I32(1).I32(0).s);
  EXPECT_FALSE(back.LoadPak("out/bad.pak"));
  EXPECT_TRUE(log.Contains("Error in PAK Version #", MSG_ERROR));
  EXPECT_FALSE(back.LoadPak("out/missing.pak"));
  EXPECT_TRUE(log.Contains("Unable to load pak file out/missing.pak from archive!", MSG_ERROR));
  // Entries read on whatever one of them did; a size past the end stops.
  const std::string damaged = Bytes().Raw("BGIB").I32(2).I32(3).Text("junk", 64).I32(4).Raw("abcd")
                                  .Text("good", 64).I32(static_cast<int32_t>(binary.size())).Raw(binary)
                                  .Text("long", 64).I32(100000).Raw("xy").s;
  WriteFile("out/damaged.pak", damaged);
  BipedAnimSet partial;
  EXPECT_TRUE(partial.LoadPak("out/damaged.pak"));
  EXPECT_EQ(partial.Count(), 1);
  EXPECT_TRUE(partial.Find("good"));
}

TEST_F(BipedFileTest, BinaryFilesComeFirstAndThePackageIsWrittenOnlyFromACompleteLoad) {
  const std::string binary = HandBinary();
  const char* lua = "AnimationData = { { Name = 'arm', Frames = { { Rot = 10 } } } }";
  Mount({{"anim/wave.bpp", binary}, {"bganim/wave.sbp", lua}, {"anim/jump.sbp", lua}});
  {
    testing_util::LogCapture log;
    BipedAnimSet set;
    set.Build();
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.Find("wave")->sourcePath, "anim/wave.bpp");  // the binary one
    EXPECT_EQ(set.Find("jump")->bones[0].keys[0].rotation, 10.0f);
    EXPECT_FALSE(log.Contains("already exists"));
    ASSERT_TRUE(std::filesystem::exists("anim/mega.pak"));
  }
  {
    // The next start takes the package from disk.
    testing_util::LogCapture log;
    BipedAnimSet set;
    set.Build();
    EXPECT_TRUE(log.Contains("Loaded animations from PAK file", MSG_INIT));
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.Find("wave")->sourcePath, "wave");
  }
  std::filesystem::remove("anim/mega.pak");
  vfs::FileSystem::Instance().UnmountAll();
  // A broken Lua file makes the load incomplete: no package.
  Mount({{"anim/wave.bpp", binary}, {"anim/bad.sbp", "AnimationData = {"}});
  {
    BipedAnimSet set;
    set.Build();
    EXPECT_EQ(set.Count(), 1);
    EXPECT_FALSE(std::filesystem::exists("anim/mega.pak"));
  }
  vfs::FileSystem::Instance().UnmountAll();
  // A damaged binary file: no package either.
  Mount({{"anim/wave.bpp", binary.substr(0, 50)}, {"anim/jump.sbp", lua}});
  {
    BipedAnimSet set;
    set.Build();
    EXPECT_EQ(set.Count(), 1);
    EXPECT_FALSE(std::filesystem::exists("anim/mega.pak"));
  }
  vfs::FileSystem::Instance().UnmountAll();
  // Without archives the Lua files are found on disk; nothing found, nothing written.
  {
    BipedAnimSet set;
    set.Build();
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists("anim/mega.pak"));
  }
  WriteFile("bganim/loose.sbp", lua);
  {
    BipedAnimSet set;
    set.Build();
    EXPECT_TRUE(set.Find("loose"));
    EXPECT_TRUE(std::filesystem::exists("anim/mega.pak"));
  }
  // A package that cannot be written is reported; the loose files serve.
  std::filesystem::remove("anim/mega.pak");
  std::filesystem::create_directories("anim/mega.pak");
  {
    testing_util::LogCapture log;
    BipedAnimSet set;
    set.Build();
    EXPECT_TRUE(set.Find("loose"));
    EXPECT_EQ(log.Count("unable to save Pak file anim/mega.pak"), 1u);
  }
}

TEST_F(BipedFileTest, BonesSampleKeysInScreenUnitsAndTurnTheShortWay) {
  bones::BipedBone bone;
  bone.keyCount = 2;
  bone.keys.resize(2);
  bone.keys[0] = {350.0f, 80.0f, 60.0f, 1, {0, 0, 0}};
  bone.keys[1] = {10.0f, 160.0f, 120.0f, 1, {0, 0, 0}};
  Vec2 p, d;
  float angle = 0;
  ASSERT_TRUE(bone.GetKeyPose(0, true, p, angle));
  EXPECT_NEAR(p.x, 80.0f / 800.0f * (600.0f / 800.0f), 1e-6f);
  EXPECT_NEAR(p.y, 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(angle, 350.0f);
  ASSERT_TRUE(bone.GetKeyPose(5, true, p, angle));  // wraps to key 1
  EXPECT_FLOAT_EQ(angle, 10.0f);
  ASSERT_TRUE(bone.GetKeyPose(5, false, p, angle));  // holds the last
  EXPECT_FLOAT_EQ(angle, 10.0f);
  ASSERT_TRUE(bone.Sample(0.5f, false, p, d));
  EXPECT_NEAR(p.y, 0.15f, 1e-6f);
  EXPECT_NEAR(d.x, 0.0f, 1e-3f);  // straight up between 350 and 10
  EXPECT_NEAR(d.y, -1.0f, 1e-3f);
  bones::BipedBone none;
  EXPECT_FALSE(none.Sample(0.0f, true, p, d));
}

// --- The instance -------------------------------------------------------

class BipedInstanceTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    WriteFile("bone.png", anim_test::PngBytes(8, 32, 0xFFFFFFFFu));
    BipedAnimSet& set = BipedAnimSet::Instance();
    if (!set.Find("test_walk")) {
      set.Add("test_walk", MakeAnimation("test_walk",
                                         {{"hip", "bone.png", 3, 1, 0, 0, 180},
                                          {"arm", "bone.png", 1, 3, 20, -40, 90},
                                          {"head", "", 2, 2, 0, -60, 0}},
                                         20));
      set.Add("test_other", MakeAnimation("test_other", {{"arm", "bone.png", 0, 0, 0, 0, 0}}, 10));
    }
  }
};

TEST_F(BipedInstanceTest, TimeRunsInFramesAndCallsBackOnEveryLoop) {
  BipedInstance b;
  ASSERT_TRUE(b.SetAnimation("anims/TEST_WALK.sbp"));  // found by its file title
  EXPECT_EQ(b.GetFrameCount(), 20);
  int loops = 0;
  b.SetLoopCallback([](BipedInstance*, const BipedAnimation*, void* user) { ++*static_cast<int*>(user); }, &loops);
  b.time = 10.0f;
  EXPECT_FALSE(b.Update(0.5f));  // 15 frames at 30 a second: 10 -> 25
  EXPECT_EQ(b.frame, 5);
  EXPECT_EQ(loops, 1);
  EXPECT_TRUE(b.Update(0.1f));
  EXPECT_EQ(loops, 1);
  b.Rewind();
  EXPECT_EQ(b.time, 0.0f);
  EXPECT_TRUE(b.SetAnimation("Test_Walk"));
  EXPECT_FALSE(b.SetAnimation("TEST_WALK"));  // the same name in another case
  EXPECT_TRUE(b.SetAnimation("test_walk", true));
  EXPECT_FALSE(b.SetAnimation("test_walk"));

  BipedInstance none;
  EXPECT_FALSE(none.SetAnimation("nothing"));
  EXPECT_TRUE(none.Update(1.0f));
  EXPECT_EQ(none.GetLength(), 1.0f);
  EXPECT_EQ(none.GetFrameCount(), 0);
  Device().ClearRecord();
  none.Render({0, 0});
  EXPECT_TRUE(Device().Draws().empty());
}

TEST_F(BipedInstanceTest, AStoppedInstanceHoldsItsLastPoseButVisibilityFollowsTheTime) {
  auto* a = MakeAnimation("test_blink", {{"eye", "bone.png", 0, 0, 0, 0, 0}}, 4);
  for (int k = 0; k < 4; ++k) a->bones[0].keys[static_cast<size_t>(k)].x = static_cast<float>(k * 10);
  a->bones[0].keys[1].flags = 0;
  BipedAnimSet::Instance().Add("test_blink", a);
  BipedInstance b;
  ASSERT_TRUE(b.SetAnimation("test_blink"));
  b.loop = false;
  b.time = 5.0f;  // key 5: the pose holds key 3, the visibility reads key 1
  BipedBoneInstance* eye = b.FindBone("EYE");
  ASSERT_TRUE(eye);
  Vec2 p, d;
  ASSERT_TRUE(b.GetBonePose(*eye, p, d));
  EXPECT_NEAR(p.x, 30.0f / 800.0f * 0.75f, 1e-6f);
  EXPECT_FALSE(b.IsBoneVisible(*eye));
  b.time = 6.0f;
  EXPECT_TRUE(b.IsBoneVisible(*eye));
}

TEST_F(BipedInstanceTest, BonesSortByTheirSideAndMirroringFlipsThem) {
  BipedInstance b;
  ASSERT_TRUE(b.SetAnimation("test_walk"));
  // Two images of three bones: not more than 2, not every bone.
  EXPECT_FALSE(b.LoadBoneImages());
  EXPECT_TRUE(b.FindBone("arm")->sprite.HasImage());
  ASSERT_EQ(b.GetSlotCount(), 3u);
  EXPECT_EQ(b.GetSlot(0)->name, "arm");  // sort left 1, 2, 3
  EXPECT_EQ(b.GetSlot(1)->name, "head");
  EXPECT_EQ(b.GetSlot(2)->name, "hip");
  b.SetMirrored(true);
  EXPECT_EQ(b.GetSlot(0)->name, "hip");  // sort right 1, 2, 3
  EXPECT_EQ(b.GetSlot(2)->name, "arm");
  // Values less than 1 apart are equal: whichever order, both before the arm.
  b.GetSlot(0)->sortRight = 1.8f;
  b.GetSlot(1)->sortRight = 1.2f;
  b.SetMirrored(false);
  b.SetMirrored(true);
  EXPECT_EQ(b.GetSlot(2)->name, "arm");

  // Drawing: one quad of six vertices per bone with an image; the mirrored
  // arm (key at +20 pixels, pointing left at 90 degrees) hangs from a pivot
  // left of the position, points right and has its image flipped.
  b.position = {0.5f, 0.5f};
  Device().ClearRecord();
  b.Render({0, 0});
  ASSERT_EQ(Device().Draws().size(), 2u);
  const auto& arm = Device().Draws()[1];
  EXPECT_EQ(arm.vertexCount, 6u);
  float minX = 1e9f, maxX = -1e9f;
  for (uint32_t i = 0; i < 6; ++i) {
    minX = std::min(minX, arm.Vertex(i).x);
    maxX = std::max(maxX, arm.Vertex(i).x);
  }
  EXPECT_NEAR(minX, 380.0f, 0.01f);
  EXPECT_NEAR(maxX, 412.0f, 0.01f);
  const float uMirrored = arm.Vertex(0).u;
  b.SetMirrored(false);
  Device().ClearRecord();
  b.Render({0, 0});
  const auto& plain = Device().Draws()[0];  // the arm draws first unmirrored
  minX = 1e9f, maxX = -1e9f;
  for (uint32_t i = 0; i < 6; ++i) {
    minX = std::min(minX, plain.Vertex(i).x);
    maxX = std::max(maxX, plain.Vertex(i).x);
  }
  EXPECT_NEAR(minX, 388.0f, 0.01f);
  EXPECT_NEAR(maxX, 420.0f, 0.01f);
  EXPECT_EQ(plain.Vertex(0).u, 1.0f - uMirrored);
}

TEST_F(BipedInstanceTest, ColoursBlendingTrackingAndTheSkipSwitch) {
  BipedInstance b;
  ASSERT_TRUE(b.SetAnimation("test_walk"));
  b.LoadBoneImages();
  b.colour = 0x80FF8000u;
  b.FindBone("hip")->colour = 0xFF808080u;
  b.FindBone("hip")->additive = true;
  b.trackBounds = true;
  Device().ClearRecord();
  b.Render({0, 0});
  const auto& draws = Device().Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].Vertex(0).color, 0x80FF8000u);  // the arm
  EXPECT_EQ(draws[1].Vertex(0).color, bones::MultiplyColours(0x80FF8000u, 0xFF808080u));
  EXPECT_EQ(bones::MultiplyColours(0x80FF8000u, 0xFF808080u), 0x80804000u);
  EXPECT_EQ(draws[1].state.destBlend, static_cast<uint32_t>(platform::gfx::kBlendOne));
  EXPECT_LT(b.drawnBounds[0], b.drawnBounds[2]);
  EXPECT_LE(b.drawnBounds[0], 0.5f);
  EXPECT_GE(b.drawnBounds[3], 0.9f);  // the hip hangs below the position (0.5, 0.9)

  std::vector<std::string> names;
  b.CollectImageNames(names);
  EXPECT_EQ(names.size(), 2u);
  b.ReleaseImages();
  Device().ClearRecord();
  b.Render({0, 0});
  EXPECT_TRUE(Device().Draws().empty());
  b.ReloadImages();
  b.FindBone("arm")->enabled = false;
  Device().ClearRecord();
  b.Render({0, 0});
  EXPECT_EQ(Device().Draws().size(), 1u);

  ui::UISprite::SkipImageLoading = true;
  EXPECT_FALSE(b.LoadBoneImages());
  ui::UISprite::SkipImageLoading = false;
}

// A scaled screen samples between texels: a bone's image is drawn inside
// the half-texel margins its sprite keeps, so no neighbour texel bleeds in.
TEST_F(BipedInstanceTest, BoneImagesAreDrawnInsideTheirSpritesMargins) {
  BipedInstance b;
  ASSERT_TRUE(b.SetAnimation("test_walk"));
  b.LoadBoneImages();
  Graphics::Instance()->filterHint = 1;
  float firstU[2] = {0.0f, 0.0f};
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    b.SetMirrored(mirrored);
    Device().ClearRecord();
    b.Render({0, 0});
    ASSERT_EQ(Device().Draws().size(), 2u);
    for (const auto& draw : Device().Draws()) {
      float uMin = 2.0f, uMax = -1.0f, vMin = 2.0f, vMax = -1.0f;
      for (uint32_t i = 0; i < draw.vertexCount; ++i) {
        uMin = std::min(uMin, draw.Vertex(i).u);
        uMax = std::max(uMax, draw.Vertex(i).u);
        vMin = std::min(vMin, draw.Vertex(i).v);
        vMax = std::max(vMax, draw.Vertex(i).v);
      }
      // bone.png is 8 x 32 texels.
      EXPECT_FLOAT_EQ(uMin, 0.5f / 8.0f);
      EXPECT_FLOAT_EQ(uMax, 1.0f - 0.5f / 8.0f);
      EXPECT_FLOAT_EQ(vMin, 0.5f / 32.0f);
      EXPECT_FLOAT_EQ(vMax, 1.0f - 0.5f / 32.0f);
    }
    firstU[mirrored] = Device().Draws()[mirrored ? 1 : 0].Vertex(0).u;  // the arm
  }
  Graphics::Instance()->filterHint = 0;
  // Mirrored, the image flips within its margins.
  EXPECT_FLOAT_EQ(firstU[1], 1.0f - firstU[0]);
}

// The biped overlay: the origin's box, and at each drawn bone's pivot its
// line and the angle of its direction.
TEST_F(BipedInstanceTest, TheDebugOverlayPrintsEachDrawnBonesAngleAtItsPivot) {
  BipedInstance b;
  ASSERT_TRUE(b.SetAnimation("test_walk"));
  b.LoadBoneImages();
  b.position = {0.5f, 0.5f};
  FontManager& fonts = FontManager::Instance();
  fonts.ClearDebugTexts();
  b.Render({0, 0});
  EXPECT_TRUE(fonts.GetDebugTexts().empty()) << "only with the overlay on";
  BipedInstance::debugBones = true;
  b.Render({0, 0});
  BipedInstance::debugBones = false;
  const auto texts = fonts.GetDebugTexts();
  fonts.ClearDebugTexts();
  // The arm (drawn first) and the hip; the head has no image.
  ASSERT_EQ(texts.size(), 2u);
  // Keyed at 90 and 180 degrees, turned at the engine's 0.01745 a degree.
  EXPECT_EQ(texts[0].text, "89.98");
  EXPECT_EQ(texts[1].text, "179.97");
  // The arm's pivot: its key 20 pixels right and 40 up of the position.
  EXPECT_NEAR(texts[0].position.x, 0.5f + 20.0f / 800.0f, 1e-5f);
  EXPECT_NEAR(texts[0].position.y, 0.5f - 40.0f / 600.0f, 1e-5f);
}

TEST_F(BipedInstanceTest, BoneInstancesKeepTheirSettingsAcrossAnimationsAndCarryChildren) {
  BipedInstance parent, child;
  ASSERT_TRUE(parent.SetAnimation("test_walk"));
  ASSERT_TRUE(child.SetAnimation("test_other"));
  parent.LoadBoneImages();
  child.LoadBoneImages();
  BipedBoneInstance* arm = parent.FindBone("arm");
  arm->child = &child;
  arm->childOffset = {0.01f, 0.0f};
  arm->positionOffset = {0.02f, 0.0f};
  parent.position = {0.5f, 0.5f};
  parent.SetMirrored(true);
  parent.Render({0, 0});
  EXPECT_TRUE(child.IsMirrored());
  // arm pivot: mirrored key x of 20 pixels, plus the offsets.
  EXPECT_NEAR(child.position.x, 0.5f - 20.0f / 800.0f + 0.02f + 0.01f, 1e-5f);
  parent.invertChildren = true;
  parent.Render({0, 0});
  EXPECT_FALSE(child.IsMirrored());
  // Another animation with an "arm" bone keeps the arm's child and offsets.
  ASSERT_TRUE(parent.SetAnimation("test_other"));
  BipedBoneInstance* again = parent.FindBone("arm");
  EXPECT_EQ(again, arm);
  EXPECT_EQ(again->child, &child);
  EXPECT_EQ(again->positionOffset, Vec2(0.02f, 0.0f));
  EXPECT_FALSE(parent.FindBone("hip")->bone);  // no such bone there
  // A child that is its parent draws once, not forever.
  arm->child = &parent;
  parent.Render({0, 0});
  parent.Clear();
  EXPECT_EQ(parent.GetSlotCount(), 0u);
  EXPECT_EQ(parent.FindBone("arm"), nullptr);
}

TEST_F(BipedInstanceTest, BoundsAndHitTests) {
  BipedInstance b;
  ASSERT_TRUE(b.SetAnimation("test_walk"));
  Vec2 lo, hi;
  EXPECT_FALSE(b.GetBounds(lo, hi));  // no images yet: the stored frame box
  EXPECT_NEAR(lo.x, -50.0f / 800.0f, 1e-6f);
  EXPECT_NEAR(lo.y, -100.0f / 600.0f, 1e-6f);
  EXPECT_NEAR(hi.x, 50.0f / 800.0f, 1e-6f);
  b.LoadBoneImages();
  EXPECT_TRUE(b.GetBounds(lo, hi));
  EXPECT_LT(lo.x, 0.0f);
  EXPECT_GT(hi.y, 0.0f);

  b.position = {0.5f, 0.5f};
  b.Render({0, 0});
  // The hip hangs straight down from the position: 8 x 32 pixels.
  EXPECT_EQ(b.PickBone({0.5f, 0.5f + 16.0f / 600.0f}, 0.0f), b.FindBone("hip"));
  EXPECT_EQ(b.PickBone({0.5f + 3.0f / 800.0f, 0.5f + 30.0f / 600.0f}, 0.0f), b.FindBone("hip"));
  EXPECT_EQ(b.PickBone({0.5f + 6.0f / 800.0f, 0.5f + 16.0f / 600.0f}, 0.0f), nullptr);
  EXPECT_EQ(b.PickBone({0.5f, 0.5f - 16.0f / 600.0f}, 0.0f), nullptr);
  // The pixel test reads the image's opaque texels; the bone image is opaque.
  b.SetPixelHitTest(true, false);
  EXPECT_TRUE(b.IsPixelHitTest());
  EXPECT_EQ(b.PickBone({0.5f, 0.5f + 16.0f / 600.0f}, 0.0f), b.FindBone("hip"));
  b.SetPixelHitTest(false, false);
  // The bone segment runs from the pivot along the bone's height, inside
  // the animation's frame box.
  EXPECT_EQ(b.FindBoneAt({0.5f + 5.0f / 800.0f, 0.5f + 5.0f / 600.0f}), b.FindBone("hip"));
  EXPECT_EQ(b.FindBoneAt({0.5f + 40.0f / 800.0f, 0.5f + 5.0f / 600.0f}), nullptr);
  EXPECT_EQ(b.FindBoneAt({0.5f + 5.0f / 800.0f, 0.5f + 20.0f / 600.0f}), nullptr);
  EXPECT_EQ(b.FindBoneAt({0.9f, 0.9f}), nullptr);  // outside the frame box
}

}  // namespace
