// Vertex animations: the ".va1" reader, the pack's exact bytes, the loading
// order with its fallback and writing rules, and the instance's time,
// mirroring, rotation, interpolation, drawing and hit tests.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "anim/pack_cache.h"
#include "anim/vanim_data.h"
#include "anim/vanim_instance.h"
#include "anim_fixture.h"
#include "bytes_builder.h"
#include "ui/fonts/font_manager.h"

namespace {

using anim_test::Bytes;
using anim_test::ReadFile;
using anim_test::WriteFile;
using bones::VAnimData;
using bones::VAnimInstance;
using bones::VAnimSet;
using math::Vec2;

const char* kTiny =
    "VA1Objects = { { Name = 'o', IndexC = 3, VertC = 3, Indices = { 1, 2, 3 },\n"
    "  Frames = { { Tex = 't.png', Sort = 0.7, Vertices = {\n"
    "    { Pos = { 10.37, 0 }, UV = { 5, 0 } }, { Pos = { 0, 1 }, UV = { 0, 0 } }, { Pos = { 1, 0 }, UV = { 0, 1 } } } } } } }\n";

// The pack of kTiny, byte by byte.
std::string TinyPack() {
  Bytes b;
  b.Raw("inav").I32(4).I32(1);
  b.I32(29).I32(1).I32(1).Text("tiny", 128);
  b.I32(3).I32(3).I32(1).Text("o", 128).Text("", 128).Text("", 128);
  b.I16(0).I16(1).I16(2);
  b.Text("t.png", 128).U8(1).U8(0).U8(0).U8(0).I32(699);
  b.I16(103).I16(0).I16(16384).I16(0);
  b.I16(0).I16(10).I16(0).I16(0);
  b.I16(10).I16(0).I16(0).I16(4096);
  return b.s;
}

class VAnimFileTest : public anim_test::AnimTest {};

TEST_F(VAnimFileTest, AScriptIsReadIntoPackedFramesWithZeroBasedIndices) {
  WriteFile("vanim/flag.va1",
            "VA1Objects = {\n"
            " { Name = 'Cloth', Type = 'mesh', Prop = 'a|b, c', IndexC = 3, VertC = 3, Indices = { 3, 1, 2 },\n"
            "   Frames = {\n"
            "    { Tex = 'p.png', Sort = 0.7, Vertices = { { Pos = { 10.37, -2 }, UV = { 5, 0.5 } },\n"
            "                                              { Pos = { 0, 0 } }, { Pos = { 20, 20 }, UV = { -5, 1 } } } },\n"
            "    { Visible = false, Sort = 0.2, Vertices = { {}, {} } },\n"
            "    7 } },\n"
            " { Name = 'none', IndexC = 0, VertC = 3, Indices = {}, Frames = { {}, {} } },\n"
            " 'skip me' }\n");
  VAnimSet set;
  ASSERT_TRUE(set.ReadScript("vanim/flag.va1"));
  const VAnimData* a = set.Find("FLAG");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name.GetName(), "flag");
  EXPECT_FLOAT_EQ(a->frameTime, 0.033333335f);
  EXPECT_EQ(a->frameCount, 3);
  ASSERT_EQ(a->objects.size(), 3u);
  const bones::VAnimObject& o = a->objects[0];
  EXPECT_EQ(o.name.GetName(), "Cloth");
  EXPECT_EQ(o.type.GetName(), "mesh");
  EXPECT_EQ(o.properties.keys.size(), 3u);
  EXPECT_EQ(o.indices, (std::vector<uint16_t>{2, 0, 1}));
  ASSERT_EQ(o.frames.size(), 3u);
  const bones::VAnimVertex& v = o.frames[0].vertices[0];
  EXPECT_EQ(v.x, 103);
  EXPECT_EQ(v.y, -20);
  EXPECT_EQ(v.u, 16384);  // clamped to 4
  EXPECT_EQ(v.v, 2048);
  EXPECT_EQ(o.frames[0].vertices[2].u, -16384);
  EXPECT_FLOAT_EQ(o.frames[0].sort, 0.7f);
  EXPECT_FALSE(o.frames[1].visible);
  EXPECT_EQ(o.frames[1].vertices.size(), 3u);  // wrong vertex count: zeros
  EXPECT_EQ(o.frames[1].vertices[0].x, 0);
  EXPECT_FALSE(o.frames[2].visible);  // not a table: kept hidden
  // Bounds in screen fractions of the 800 x 600 screen.
  EXPECT_NEAR(o.bounds[0], 0.0f, 1e-6f);
  EXPECT_NEAR(o.bounds[1], -2.0f / 600.0f, 1e-6f);
  EXPECT_NEAR(o.bounds[2], 20.0f / 800.0f, 1e-6f);
  EXPECT_EQ(a->objects[1].frameCount, 0);  // IndexC 0: no frames
  EXPECT_TRUE(a->objects[1].frames.empty());
  EXPECT_EQ(a->objects[2].frameCount, 0);
  // A second file of the same name (any case) keeps the first.
  WriteFile("other/FLAG.va1", kTiny);
  EXPECT_TRUE(set.ReadScript("other/FLAG.va1"));
  EXPECT_EQ(set.Count(), 1);
  EXPECT_EQ(set.Find("flag"), a);
}

TEST_F(VAnimFileTest, BadScriptsAndIndicesAreRefusedWithALogLine) {
  testing_util::LogCapture log;
  VAnimSet set;
  WriteFile("vanim/broken.va1", "VA1Objects = {");
  EXPECT_FALSE(set.ReadScript("vanim/broken.va1"));
  EXPECT_TRUE(log.Contains("Unable to load vertex animatino data vanim/broken.va1!", MSG_ERROR));
  WriteFile("vanim/empty.va1", "VA1Objects = {}");
  EXPECT_TRUE(set.ReadScript("vanim/empty.va1"));
  for (const char* index : {"4", "0", "-1"}) {
    WriteFile("vanim/bad.va1", std::string("VA1Objects = { { IndexC = 3, VertC = 3, Indices = { 1, 2, ") + index +
                                   " }, Frames = { { Vertices = { {}, {}, {} } } } } }");
    log.Clear();
    EXPECT_TRUE(set.ReadScript("vanim/bad.va1"));
    EXPECT_TRUE(log.Contains("names a vertex its object does not have", MSG_ERROR)) << index;
  }
  EXPECT_EQ(set.Count(), 0);
}

TEST_F(VAnimFileTest, ThePackHasTheGoldenBytesAndReadsBack) {
  WriteFile("vanim/tiny.va1", kTiny);
  VAnimSet set;
  ASSERT_TRUE(set.ReadScript("vanim/tiny.va1"));
  ASSERT_TRUE(set.Export("out/tiny.pak"));
  EXPECT_EQ(ReadFile("out/tiny.pak"), TinyPack());

  VAnimSet back;
  ASSERT_TRUE(back.Import("out/tiny.pak"));
  const VAnimData* a = back.Find("tiny");
  ASSERT_TRUE(a);
  EXPECT_FLOAT_EQ(a->frameTime, 1.0f / 29.0f);  // the pack's rounded rate
  EXPECT_FLOAT_EQ(a->objects[0].frames[0].sort, 0.699f);
  EXPECT_EQ(a->objects[0].frames[0].vertices[0].x, 103);
  EXPECT_EQ(a->objects[0].indices, (std::vector<uint16_t>{0, 1, 2}));
  EXPECT_EQ(a->objects[0].frames[0].texture, "t.png");
  EXPECT_NEAR(a->objects[0].bounds[2], 10.3f / 800.0f, 1e-6f);
}

TEST_F(VAnimFileTest, DamagedPacksAreRefusedOrReadAsFarAsTheyGo) {
  testing_util::LogCapture log;
  const std::string good = TinyPack();
  struct Case {
    const char* name;
    std::string bytes;
    bool imports;
    int animations;
    const char* line;
  } cases[] = {
      {"shorter than a header", "inav", true, 0, nullptr},
      {"wrong magic", "vani" + good.substr(4), false, 0, "Wrong Magic# in bad.pak"},
      {"wrong version", Bytes().Raw("inav").I32(3).I32(0).s, false, 0, "Wrong Version# in bad.pak"},
      {"huge object count", Bytes().Raw("inav").I32(4).I32(1).I32(30).I32(0x7FFFFFFF).I32(1).Text("x", 128).s, false,
       0, "Damaged vertex animation pack bad.pak"},
      {"cut inside the vertices", good.substr(0, good.size() - 4), false, 0, "Damaged vertex animation pack"},
      {"count beyond the animations", Bytes().Raw("inav").I32(4).I32(5).s + good.substr(12), true, 1, nullptr},
      {"index out of range", [&] {
         std::string b = good;
         b[12 + 140 + 396] = 9;  // the first index
         return b;
       }(),
       true, 0, "names a vertex its object does not have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    WriteFile("bad.pak", c.bytes);
    VAnimSet set;
    EXPECT_EQ(set.Import("bad.pak"), c.imports);
    EXPECT_EQ(set.Count(), c.animations);
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line, MSG_ERROR));
    }
  }
  VAnimSet set;
  EXPECT_FALSE(set.Import("nowhere.pak"));
  EXPECT_TRUE(log.Contains("Unable to open file nowhere.pak for importing vertex animations"));
}

TEST_F(VAnimFileTest, LoadingPrefersThePackAndWritesItOnlyFromACompleteLoad) {
  testing_util::LogCapture log;
  // No pack and no loose files: nothing read, nothing written.
  {
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_EQ(set.Count(), 0);
    EXPECT_FALSE(std::filesystem::exists("vanim/mega.pak"));
  }
  // Loose files are read in listing order and the pack is written from them.
  WriteFile("vanim/tiny.va1", kTiny);
  WriteFile("vanim/zeta.va1", std::string(kTiny));
  {
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.GetAt(0)->name.GetName(), "tiny");
    ASSERT_TRUE(std::filesystem::exists("vanim/mega.pak"));
  }
  // The next start reads the pack.
  {
    log.Clear();
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_TRUE(log.Contains("Loading Vertex Anim MegaPak vanim/mega.pak", MSG_INIT));
    EXPECT_FLOAT_EQ(set.Find("tiny")->frameTime, 1.0f / 29.0f);
  }
  // A new loose file makes the pack out of date: it is built again.
  WriteFile("vanim/late.va1", kTiny);
  {
    log.Clear();
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_FALSE(log.Contains("Loading Vertex Anim MegaPak"));
  }
  // A pack too short for its header is an empty pack, and stays.
  WriteFile("vanim/mega.pak", "inav");
  {
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(ReadFile("vanim/mega.pak"), "inav");
  }
  // A pack of another kind falls back to the loose files and is rewritten.
  WriteFile("vanim/mega.pak", "nothing of ours here");
  {
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(ReadFile("vanim/mega.pak").substr(0, 4), "inav");
  }
  // A loose file that cannot be read leaves no pack behind.
  std::filesystem::remove("vanim/mega.pak");
  WriteFile("vanim/broken.va1", "VA1Objects = {");
  {
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_FALSE(std::filesystem::exists("vanim/mega.pak"));
  }
  // A pack that cannot be written is reported and the loose files serve.
  std::filesystem::remove("vanim/broken.va1");
  std::filesystem::create_directories("vanim/mega.pak");
  {
    log.Clear();
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(log.Count("Unable to open file vanim/mega.pak for exporting vertex animations"), 1u);
  }
}

// With a pack folder (the game's cache), the pack and its stamp go there and
// not to the working folder; a source changed in place builds it again.
TEST_F(VAnimFileTest, ThePackLivesInThePackFolderAndFollowsItsSources) {
  testing_util::LogCapture log;
  const std::string cache = (std::filesystem::current_path() / "cache/Glimmerox").string();
  bones::SetPackFolder(cache);
  struct Reset {
    ~Reset() { bones::SetPackFolder(""); }
  } reset;
  WriteFile("vanim/tiny.va1", kTiny);
  const std::string pack = cache + "/vanim/mega.pak";
  {
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_EQ(set.Count(), 1);
  }
  EXPECT_TRUE(std::filesystem::exists(pack));
  EXPECT_TRUE(std::filesystem::exists(pack + ".sources"));
  EXPECT_FALSE(std::filesystem::exists("vanim/mega.pak"));
  {
    log.Clear();
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_TRUE(log.Contains("Loading Vertex Anim MegaPak " + pack, MSG_INIT));
  }
  // The same name with other bytes: the first vertex moves.
  auto firstX = [](const VAnimSet& set) { return set.Find("tiny")->objects[0].frames[0].vertices[0].x; };
  int16_t before = 0;
  {
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    before = firstX(set);
  }
  std::string changed = kTiny;
  const size_t at = changed.find("10.37");
  ASSERT_NE(at, std::string::npos);
  changed.replace(at, 5, "20.37");
  WriteFile("vanim/tiny.va1", changed);
  {
    log.Clear();
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_FALSE(log.Contains("Loading Vertex Anim MegaPak"));
    EXPECT_GT(firstX(set), before + 50);
  }
  {
    log.Clear();
    VAnimSet set;
    set.LoadAll(VAnimSet::kPackPath);
    EXPECT_TRUE(log.Contains("Loading Vertex Anim MegaPak " + pack, MSG_INIT));
    EXPECT_GT(firstX(set), before + 50);
  }
}

// --- The instance -------------------------------------------------------

// A 10 x 10 pixel square of two triangles over two frames, the second moved
// 10 pixels right with its texture shifted by half.
VAnimData* Square(const std::string& name, float sort0 = 0.0f, float sort1 = 0.0f) {
  auto* a = new VAnimData();
  a->name.Assign(name);
  a->frameCount = 2;
  a->objectCount = 1;
  a->objects.resize(1);
  bones::VAnimObject& o = a->objects[0];
  o.name.Assign("square");
  o.vertexCount = 4;
  o.indexCount = 6;
  o.indices = {0, 1, 2, 0, 2, 3};
  o.frameCount = 2;
  o.frames.resize(2);
  for (int f = 0; f < 2; ++f) {
    bones::VAnimFrame& fr = o.frames[static_cast<size_t>(f)];
    fr.texture = "p.png";
    fr.sort = f == 0 ? sort0 : sort1;
    const int16_t dx = static_cast<int16_t>(f * 100), du = static_cast<int16_t>(f * 2048);
    fr.vertices = {{dx, 0, du, 0}, {static_cast<int16_t>(dx + 100), 0, static_cast<int16_t>(du + 4096), 0},
                   {static_cast<int16_t>(dx + 100), 100, static_cast<int16_t>(du + 4096), 4096},
                   {dx, 100, du, 4096}};
  }
  o.ComputeBounds();
  return a;
}

class VAnimInstanceTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    VAnimSet& set = VAnimSet::Instance();
    if (!set.Find("test_square")) {
      set.Add(Square("test_square"));
      // Two objects that overlap, sorted differently in the two frames.
      VAnimData* two = Square("test_pair", 0.5f, 0.1f);
      two->objects.push_back(two->objects[0]);
      two->objects[1].name.Assign("second");
      two->objects[1].frames[0].sort = 0.2f;
      two->objects[1].frames[1].sort = 0.3f;
      two->objectCount = 2;
      set.Add(two);
    }
  }
  const platform::gfx::RecordedDraw& OnlyDraw() {
    EXPECT_EQ(Device().Draws().size(), 1u);
    return Device().Draws().back();
  }
};

TEST_F(VAnimInstanceTest, TimeLoopsClampsAndRunsBackwards) {
  VAnimInstance v;
  ASSERT_TRUE(v.SetAnimation("TEST_SQUARE"));
  const float duration = v.GetDuration();
  EXPECT_FLOAT_EQ(duration, 2.0f / 30.0f);
  EXPECT_TRUE(v.Update(0.05f));
  EXPECT_FALSE(v.Update(duration * 1.25f - 0.05f));
  EXPECT_NEAR(v.time, duration * 0.25f, 1e-6f);  // one duration taken off
  v.time = 0.0f;
  v.Update(0.0f);
  v.loop = false;
  EXPECT_FALSE(v.Update(1.0f));
  EXPECT_FLOAT_EQ(v.time, duration);
  v.loop = true;
  v.speed = -1.0f;
  v.time = 0.01f;
  EXPECT_FALSE(v.Update(0.05f));
  EXPECT_EQ(v.time, 0.0f);
  EXPECT_FLOAT_EQ(v.lastStep, -0.05f);

  VAnimInstance none;
  EXPECT_FALSE(none.SetAnimation("no_such_thing"));
  EXPECT_EQ(none.GetPartCount(), 0u);
  none.time = 3.0f;
  EXPECT_FALSE(none.Update(0.1f));
  EXPECT_EQ(none.time, 0.0f);
  EXPECT_EQ(none.GetDuration(), 0.0f);
  Device().ClearRecord();
  none.Render({0, 0}, 1.0f);
  EXPECT_TRUE(Device().Draws().empty());
  EXPECT_EQ(none.HitTest({0, 0}), nullptr);
}

TEST_F(VAnimInstanceTest, TheMeshIsMirroredByDefaultAndDrawnIndexedWithWrappingTextures) {
  VAnimInstance v;
  ASSERT_TRUE(v.SetAnimation("test_square"));
  v.position = {0.5f, 0.5f};
  Device().ClearRecord();
  v.Render({0, 0}, 1.0f);
  const auto& d = OnlyDraw();
  EXPECT_TRUE(d.indexed);
  EXPECT_EQ(d.primitiveCount, 2u);
  EXPECT_EQ(d.state.addressU[0], static_cast<uint32_t>(platform::gfx::kAddressWrap));
  EXPECT_EQ(d.state.addressV[0], static_cast<uint32_t>(platform::gfx::kAddressWrap));
  EXPECT_NE(d.state.texture[0], 0u);
  // The vertex at +10 pixels lands 10 pixels left of the position.
  EXPECT_NEAR(d.Vertex(1).x, 390.0f, 1e-3f);
  EXPECT_NEAR(d.Vertex(2).y, 310.0f, 1e-3f);
  EXPECT_EQ(d.Vertex(0).color, 0xFFFFFFFFu);

  v.unmirrored = true;
  v.scale = {2.0f, 1.0f};
  v.SetColour(0x80FF0000u);
  Device().ClearRecord();
  v.Render({0.25f, 0.0f}, 2.0f);
  const auto& e = OnlyDraw();
  EXPECT_NEAR(e.Vertex(1).x, (0.5f + 20.0f / 800.0f - 0.25f) * 2.0f * 800.0f, 1e-2f);
  EXPECT_EQ(e.Vertex(1).color, 0x80FF0000u);

  // A quarter turn uses the engine's 0.01745 radians a degree.
  v.scale = {1.0f, 1.0f};
  v.SetRotation(90.0f);
  Device().ClearRecord();
  v.Render({0, 0}, 1.0f);
  const auto& r = OnlyDraw();
  const float c = std::cos(1.5705f), s = std::sin(1.5705f);
  EXPECT_NEAR(r.Vertex(1).x, 400.0f + 10.0f * c, 1e-3f);
  EXPECT_NEAR(r.Vertex(1).y, 300.0f + 10.0f * s, 1e-3f);
  EXPECT_NE(r.Vertex(1).x, 400.0f);
}

TEST_F(VAnimInstanceTest, FramesInterpolationAndTheEndOfTheAnimation) {
  VAnimInstance v;
  ASSERT_TRUE(v.SetAnimation("test_square"));
  v.unmirrored = true;
  const float ft = 1.0f / 30.0f;
  auto firstVertex = [&](float time) {
    v.time = time;
    Device().ClearRecord();
    v.Render({0, 0}, 1.0f);
    return OnlyDraw().Vertex(0);
  };
  EXPECT_NEAR(firstVertex(1.5f * ft).x, 10.0f, 1e-3f);  // frame 1 without blending
  v.interpolate = true;
  // Halfway through frame 0: position and texture halfway to frame 1.
  auto mid = firstVertex(0.5f * ft);
  EXPECT_NEAR(mid.x, 5.0f, 1e-3f);
  EXPECT_NEAR(mid.u, 0.25f, 1e-5f);
  // Halfway through the last frame the next one is frame 0: the position
  // blends back, the texture does not.
  auto wrap = firstVertex(1.5f * ft);
  EXPECT_NEAR(wrap.x, 5.0f, 1e-3f);
  EXPECT_NEAR(wrap.u, 0.5f, 1e-5f);
  // A time equal to the duration shows frame 0.
  auto end = firstVertex(2.0f * ft);
  EXPECT_NEAR(end.x, 0.0f, 1e-3f);
  EXPECT_NEAR(end.u, 0.0f, 1e-5f);
  // Without looping the last frame blends with itself.
  v.loop = false;
  EXPECT_NEAR(firstVertex(1.5f * ft).x, 10.0f, 1e-3f);
}

TEST_F(VAnimInstanceTest, PartsSortByTheirFramesAndHitTestInDrawingOrder) {
  VAnimInstance v;
  ASSERT_TRUE(v.SetAnimation("test_pair"));
  ASSERT_EQ(v.GetPartCount(), 2u);
  EXPECT_EQ(v.GetPart(0)->object->name.GetName(), "second");  // 0.2 before 0.5
  EXPECT_EQ(v.HitTest({0.0f, 0.0f}), v.GetPart(0));  // never drawn: zero bounds
  EXPECT_EQ(v.HitTest({0.001f, 0.0f}), nullptr);
  v.unmirrored = true;
  v.position = {0.5f, 0.5f};
  v.Render({0, 0}, 1.0f);
  EXPECT_TRUE(v.GetPart(0)->drawn && v.GetPart(1)->drawn);
  EXPECT_EQ(v.HitTest({0.5f + 5.0f / 800.0f, 0.5f + 5.0f / 600.0f}), v.GetPart(0));
  EXPECT_EQ(v.HitTest({0.5f + 10.0f / 800.0f, 0.5f}), v.GetPart(0));  // edges count
  EXPECT_EQ(v.HitTest({0.4f, 0.5f}), nullptr);
  v.Update(1.0f / 30.0f);  // frame 1: 0.1 before 0.3
  EXPECT_EQ(v.GetPart(0)->object->name.GetName(), "square");

  // A disabled part and a hidden frame are not drawn; an override shows
  // its own image; a missing image skips the part.
  v.GetPart(0)->enabled = false;
  Device().ClearRecord();
  v.Render({0, 0}, 1.0f);
  EXPECT_EQ(Device().Draws().size(), 1u);
  EXPECT_FALSE(v.GetPart(0)->drawn);
  v.GetPart(0)->enabled = true;
  v.textureSuffix = "x";  // "p.pngx" does not load
  Device().ClearRecord();
  v.Render({0, 0}, 1.0f);
  EXPECT_TRUE(Device().Draws().empty());
  v.GetPart(1)->textureOverride = "p.png";
  Device().ClearRecord();
  v.Render({0, 0}, 1.0f);
  EXPECT_EQ(Device().Draws().size(), 1u);
  EXPECT_TRUE(v.GetPart(1)->drawn);

  Vec2 lo, hi;
  v.GetBounds(lo, hi);
  EXPECT_NEAR(lo.x, 0.0f, 1e-6f);
  EXPECT_NEAR(hi.x, 20.0f / 800.0f, 1e-6f);
  EXPECT_NEAR(hi.y, 10.0f / 600.0f, 1e-6f);

  // The overlay names each object's frame texture and sort value at the
  // object's first vertex (the frame 1 vertex 10 pixels right).
  FontManager& fonts = FontManager::Instance();
  fonts.ClearDebugTexts();
  v.DebugDraw({0, 0}, 1.0f);
  const auto texts = fonts.GetDebugTexts();
  fonts.ClearDebugTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "p.png\nL: 0.100000");
  EXPECT_EQ(texts[1].text, "p.png\nL: 0.300000");
  EXPECT_NEAR(texts[0].position.x, 0.5f + 10.0f / 800.0f, 1e-5f);
  EXPECT_NEAR(texts[0].position.y, 0.5f, 1e-5f);
}

}  // namespace
