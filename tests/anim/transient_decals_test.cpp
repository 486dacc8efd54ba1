// Transient decals: layer order, drift with wrap-around, hit tests by the
// image's alpha, the background image's texture rectangle, and the two
// tables a board's file keeps them in.

#include <gtest/gtest.h>

#include <vector>

#include "anim/transient_decals.h"
#include "anim_fixture.h"
#include "common/log_capture.h"
#include "core/write_lua.h"

namespace {

using anim_test::ExpectVec;
using anim_test::PngBytes;
using anim_test::ReadFile;
using anim_test::WriteFile;
using backdrop::TransientAddon;
using backdrop::TransientDecal;
using backdrop::TransientSet;
using math::Vec2;

// Each test starts with a 64 x 64 opaque white image in the working folder, so a decal using it is
// 64 / 800 wide and 64 / 600 high.
class TransientTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    // The base class goes first because it sets up the fresh working folder that the image is then
    // written into.
    AnimTest::SetUp();
    // 0.08 x 0.1067 of the screen.
    WriteFile("square.png", PngBytes(64, 64, 0xFFFFFFFFu));
  }
};

TEST_F(TransientTest, DecalsKeepLayerOrderAndInsertionOrderWithinALayer) {
  TransientSet set;
  // Add takes direction, position, image and layer. The raw pointers stay comparable after later
  // insertions because the list holds smart pointers, so sorting moves those and not the decals.
  TransientDecal* a = set.Add({0, 0}, {0, 0}, "square.png", 2);
  TransientDecal* b = set.Add({0, 0}, {0, 0}, "square.png", 1);
  TransientDecal* c = set.Add({0, 0}, {0, 0}, "square.png", 2);
  TransientDecal* d = set.Add({0, 0}, {0, 0}, "square.png", 0);
  const std::vector<TransientDecal*> want = {d, b, a, c};
  ASSERT_EQ(set.GetDecals().size(), 4u);
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(set.GetDecals()[i].get(), want[i]) << i;
  // Taking out b leaves d, a, c, so a moves up to index 1. The test does not touch b after this.
  set.Remove(b);
  EXPECT_EQ(set.GetDecals().size(), 3u);
  EXPECT_EQ(set.GetDecals()[1].get(), a);
}

TEST_F(TransientTest, DriftingDecalsWrapAroundTheScreenAndStillOnesNeverMove) {
  TransientSet set;
  TransientDecal* right = set.Add({0.5f, 0.0f}, {0.9f, 0.2f}, "square.png", 0);
  TransientDecal* up = set.Add({0.0f, -0.5f}, {0.2f, 0.08f}, "square.png", 0);
  TransientDecal* still = set.Add({0.0f, 0.0f}, {0.3f, 0.3f}, "square.png", 0);
  ExpectVec(right->sprite.size, 0.08f, 64.0f / 600);  // at the image's own size
  set.Tick(0.1f, false);
  ExpectVec(right->position, 0.9f, 0.2f);  // no drift while the board's editor is open
  // The overshoot is dropped: 0.9 + 0.5 * 0.3 = 1.05 becomes minus the width, -0.08, not 0.05. The
  // other decal reaches 0.08 - 0.15 = -0.07, where its bottom edge at about 0.037 is still on the
  // screen, so it does not wrap yet.
  set.Tick(0.3f, true);  // 0.9 + 0.15 passes 1
  ExpectVec(right->position, -0.08f, 0.2f);  // its right edge on the left screen edge
  ExpectVec(up->position, 0.2f, -0.07f);
  // Now the upward decal reaches -0.12 and its bottom edge about -0.013, which is past the top, so
  // it restarts at 1.
  set.Tick(0.1f, true);
  ExpectVec(right->position, -0.03f, 0.2f);
  ExpectVec(up->position, 0.2f, 1.0f);  // its bottom edge passed the top: in again at the bottom
  ExpectVec(still->position, 0.3f, 0.3f);
  // Drift changes only position; startPosition keeps the place given to Add, which is what Write
  // stores.
  ExpectVec(right->startPosition, 0.9f, 0.2f);
}

TEST_F(TransientTest, HitTestsFindTheTopmostDecalByItsOpaquePixels) {
  // Left half opaque, right half clear.
  std::vector<uint32_t> half(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) half[static_cast<size_t>(y) * 16 + x] = x < 8 ? 0xFFFFFFFFu : 0x00FFFFFFu;
  std::vector<uint8_t> png;
  platform::gfx::EncodePng(half.data(), 16, 16, 64, true, &png);
  WriteFile("half.png", std::string(png.begin(), png.end()));
  TransientSet set;
  TransientDecal* low = set.Add({0, 0}, {0.1f, 0.1f}, "half.png", 0);
  TransientDecal* high = set.Add({0, 0}, {0.105f, 0.1f}, "half.png", 1);
  // Each decal is 16 / 800 = 0.02 wide and opaque over its left 0.01: low from 0.1 to 0.11, high
  // from 0.105 to 0.115. This point falls on pixel column 4 of high.
  EXPECT_EQ(set.HitTest({0.11f, 0.11f}), high);
  EXPECT_EQ(set.HitTest({0.102f, 0.11f}), low) << "only the lower one is opaque there";
  EXPECT_EQ(set.HitTest({0.118f, 0.11f}), nullptr) << "both clear";
  EXPECT_EQ(set.HitTest({0.5f, 0.5f}), nullptr);
  // A decal whose image does not load is never hit and never drawn.
  testing_util::LogCapture log;
  // Add still returns a decal when the image is missing, so callers get a pointer they can render
  // without a check.
  TransientDecal* broken = set.Add({0, 0}, {0.5f, 0.5f}, "missing.png", 5);
  EXPECT_EQ(set.HitTest({0.5f, 0.5f}), nullptr);
  Device().ClearRecord();
  broken->Render();
  EXPECT_TRUE(Device().Draws().empty());
}

TEST_F(TransientTest, TheBackgroundShowsALargerImageAtOneTexelAPixel) {
  WriteFile("big.png", PngBytes(2048, 1024, 0xFF336699u));
  WriteFile("small.png", PngBytes(256, 128, 0xFF336699u));
  TransientSet set;
  set.SetBackground("big.png");
  ExpectVec(set.background.uv1, 0.0f, 0.0f);
  // One texel a pixel on the 800 x 600 screen means only the top left 800 x 600 texels are used,
  // so uv2 is about (0.39, 0.59).
  ExpectVec(set.background.uv2, 800.0f / 2048, 600.0f / 1024);
  ExpectVec(set.background.pos, 0.0f, 0.0f);
  ExpectVec(set.background.size, 1.0f, 1.0f);
  set.SetBackground("small.png");
  ExpectVec(set.background.uv2, 1.0f, 1.0f);  // a smaller image is stretched
  set.Add({0, 0}, {0.5f, 0.5f}, "square.png", 0);
  Device().ClearRecord();
  set.Render();
  ASSERT_EQ(Device().Draws().size(), 2u);
  // Vertices sit half a pixel left of the nominal edge: 0 * 800 - 0.5 here, and 0.5 * 800 - 0.5 =
  // 399.5 for the decal.
  EXPECT_NEAR(Device().Draws()[0].Vertex(0).x, -0.5f, 0.01f) << "the background first, over the screen";
  EXPECT_NEAR(Device().Draws()[1].Vertex(0).x, 399.5f, 0.01f);
}

TEST_F(TransientTest, TheBoardsFileKeepsDecalsAtTheirStartAndItsBackgroundImage) {
  WriteFile("board.lua",
            "Board = {}\n"
            "Transient = { { Image = 'square.png', Pos = { 0.25, 0.5 }, Dir = { 0.1, 0 }, Layer = 2 },\n"
            "              { Pos = { 0.5, 0.5 } }, 'text',\n"
            "              { Image = 'square.png', Pos = { 0.75, 0.25 } } }\n"
            "Transient_Background = { Image = 'square.png' }\n");
  script::LuaState* state = script::CreateLuaState(false);
  ASSERT_TRUE(script::LoadScriptFile(state, "board.lua"));
  TransientSet set;
  EXPECT_TRUE(set.Read(state));
  script::CloseLuaState(state);
  ASSERT_EQ(set.GetDecals().size(), 2u) << "an entry without Image makes nothing";
  // The last entry has no Layer and gets 0, so it sorts ahead of the layer 2 entry that the file
  // lists first.
  EXPECT_EQ(set.GetDecals()[0]->layer, 0);
  EXPECT_EQ(set.GetDecals()[1]->layer, 2);
  EXPECT_TRUE(set.background.HasImage());

  // One second at 0.1 drifts the layer 2 decal from x 0.25 to 0.35, so writing the current
  // position would fail the check below.
  for (int i = 0; i < 10; ++i) set.Tick(0.1f, true);
  WriteLua writer;
  ASSERT_TRUE(writer.Open("out.lua"));
  set.Write(writer);
  // The writer is closed before the file is read back, so that all its text is there.
  writer.Close();
  const std::string text = ReadFile("out.lua");
  EXPECT_NE(text.find("Pos = { 0.250000, 0.500000 },"), std::string::npos) << "the start, not the drifted place";
  // rfind with position 0 matches only at the very start, so this checks that the table opens the
  // file.
  EXPECT_EQ(text.rfind("Transient =\n{\n", 0), 0u) << text;
  EXPECT_NE(text.find("Transient_Background =\n{\n   Image = \"square.png\",\n}\n"), std::string::npos) << text;

  state = script::CreateLuaState(false);
  ASSERT_TRUE(script::LoadScriptFile(state, "out.lua"));
  TransientSet again;
  EXPECT_TRUE(again.Read(state));
  script::CloseLuaState(state);
  ASSERT_EQ(again.GetDecals().size(), 2u);
  ExpectVec(again.GetDecals()[1]->position, 0.25f, 0.5f);
  ExpectVec(again.GetDecals()[1]->direction, 0.1f, 0.0f);

  // Nothing to write for an empty set; a file without the table reads false.
  TransientSet empty;
  WriteLua none;
  ASSERT_TRUE(none.Open("none.lua"));
  empty.Write(none);
  none.Close();
  EXPECT_EQ(ReadFile("none.lua"), "");
  state = script::CreateLuaState(false);
  EXPECT_FALSE(empty.Read(state));
  script::CloseLuaState(state);
}

TEST_F(TransientTest, ABoardWithoutASetHasNoTransientDecals) {
  TransientAddon board;
  // AddTransient orders its arguments differently from Add: layer, image, position, direction.
  // Without a set, adding and hit testing give null and removing does nothing.
  EXPECT_EQ(board.AddTransient(1, "square.png", {0.1f, 0.1f}, {0, 0}), nullptr);
  EXPECT_EQ(board.HitTestTransient({0.1f, 0.1f}), nullptr);
  board.RemoveTransient(nullptr);
  board.transients = std::make_unique<TransientSet>();
  TransientDecal* d = board.AddTransient(1, "square.png", {0.1f, 0.1f}, {0, 0});
  ASSERT_TRUE(d);
  // The decal covers x 0.1 to 0.18 and y 0.1 to about 0.207, so the point lies inside it.
  EXPECT_EQ(board.HitTestTransient({0.15f, 0.15f}), d);
  board.RemoveTransient(d);
  EXPECT_TRUE(board.transients->GetDecals().empty());
}

}  // namespace
