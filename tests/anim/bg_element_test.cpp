// Background elements: the element base (its box, visibility margin, reset
// and copies) and the six decal kinds' motion, glow and texture scroll.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/log_capture.h"

#include "scene_fixture.h"

namespace {

using anim_test::ExpectVec;
using background::BGDecal;
using background::BGGlowDecal;
using background::BGPanDecal;
using background::BGRotDecal;
using background::BGUVDecal;
using scene_test::BGElement;
using scene_test::BGScene;
using scene_test::SceneTest;
using scene_test::Vec2;

// Drives background elements in two ways: by setting the fields of elements made on the stack, and
// by reading Lua scenes with Read and looking elements up by ID. Time then passes through Tick,
// MoveWrapped or the scene's Update, and the checks read either the element's fields or the draws
// that Device() recorded. Elements made by hand skip what reading sets up, so the tests fill in
// the extents, re-entry point or phase themselves where a result depends on them. The later tests
// cover what outlives a frame: reset, clones, region copies and searches by point.
class ElementTest : public SceneTest {};

TEST_F(ElementTest, TheBoxHoldsItsEdgesAndANegativeSizeExtendsItTheOtherWay) {
  BGScene scene;
  BGDecal d(&scene);
  d.position = {0.5f, 0.5f};
  // The position is one corner and the size is signed, so this box spans x 0.25 to 0.5 and y 0.5
  // to 0.75. These edges have exact float values, which lets the checks probe the edge itself.
  d.size = {-0.25f, 0.25f};
  EXPECT_TRUE(d.Contains({0.25f, 0.5f}));
  EXPECT_TRUE(d.Contains({0.4f, 0.75f}));
  EXPECT_FALSE(d.Contains({0.6f, 0.6f}));
  EXPECT_FALSE(d.Contains({0.4f, 0.76f}));
  d.size = {0.25f, -0.25f};
  EXPECT_TRUE(d.Contains({0.75f, 0.25f}));
  EXPECT_FALSE(d.Contains({0.75f, 0.75f}));
  // The region test asks for the element to enclose both corners.
  d.size = {0.25f, 0.25f};
  // The box is 0.5 to 0.75 on both axes, so a region of exactly that size passes, while a corner
  // at 0.4 lies outside it.
  EXPECT_TRUE(d.IsInRegion({0.5f, 0.5f}, {0.75f, 0.75f}));
  EXPECT_FALSE(d.IsInRegion({0.4f, 0.5f}, {0.75f, 0.75f}));
}

TEST_F(ElementTest, AnElementExactlyAtTheMarginStillCountsAsVisible) {
  BGScene scene;
  BGDecal d(&scene);
  d.size = {0.25f, 0.25f};
  // Half of the size, 0.125. Only the position changes in the loop below, so one call is enough.
  d.UpdateExtent();
  ExpectVec(d.halfExtents, 0.125f, 0.125f);
  struct Case {
    Vec2 position;
    bool visible;
  } cases[] = {
      {{1.05f, 0.5f}, true},   {{1.06f, 0.5f}, false}, {{-0.29f, 0.5f}, true},
      {{-0.31f, 0.5f}, false}, {{0.5f, 1.05f}, true},  {{0.5f, -0.31f}, false},
  };
  // The margin is 0.05 of the screen on each side. At x = 1.05 the left edge just touches it and
  // at 1.06 it is past; at x = -0.29 the right edge is at -0.04, still inside, and at -0.31 it is
  // at -0.06, outside.
  for (const Case& c : cases) {
    d.position = c.position;
    EXPECT_EQ(d.IsVisible({0.0f, 0.0f}, 1.0f), c.visible) << c.position.x << ", " << c.position.y;
  }
  // The view and scale count: at scale 2 from view (1, 0) the element at 1.05
  // is on screen.
  d.position = {1.06f, 0.5f};
  EXPECT_TRUE(d.IsVisible({1.0f, 0.0f}, 2.0f));
  // The centre is position plus half extent, less the view, times the scale: (1.06 + 0.125 - 1) *
  // 2 = 0.37 and (0.5 + 0.125) * 2 = 1.25.
  ExpectVec(d.ScreenCentre({1.0f, 0.0f}, 2.0f), 0.37f, 1.25f);
}

TEST_F(ElementTest, PanningDecalsReEnterAcrossTheScreen) {
  auto scene = Read(R"(
BGScene = { Background = {
  { Type = 'pandecal', Pos = { 0.9, 0.3 }, Size = { 0.2, 0.1 }, Dir = { 0.1, 0 }, ID = 'right', SpriteImg = 'red.png' },
  { Type = 'pandecal', Pos = { 0.4, 0.9 }, Size = { 0.1, 0.2 }, Dir = { 0, 0.1 }, ID = 'down', SpriteImg = 'red.png' },
} }
)");
  BGElement* right = Find(*scene, "right");
  BGElement* down = Find(*scene, "down");
  right->position.y = 0.4f;  // it returns at the height it was read with
  // Four seconds at 0.1 a second. The right one passes the margin after about 1.5 s, starts again
  // at x = -0.2 and ends near 0.05.
  for (int i = 0; i < 40; ++i) scene->Update(0.1f);
  // After leaving on the right it came back with its right edge on the left
  // screen edge, and has moved on since.
  EXPECT_LT(right->position.x, 0.9f);
  EXPECT_FLOAT_EQ(right->position.y, 0.3f);
  EXPECT_LT(down->position.y, 0.9f);
  EXPECT_FLOAT_EQ(down->position.x, 0.4f);

  BGScene plain;
  BGPanDecal d(&plain);
  d.size = {0.2f, 0.1f};
  d.direction = {0.1f, 0.0f};
  // The coordinate across the direction of travel is taken from here on re-entry, not from where
  // the element left.
  d.reentry = {0.5f, 0.3f};
  d.UpdateExtent();
  d.position = {1.1f, 0.7f};
  d.MoveWrapped(1.0f);  // 1.2: its box starts beyond the margin
  // x becomes minus the width, and y goes from 0.7 to the re-entry height 0.3.
  ExpectVec(d.position, -0.2f, 0.3f);
  d.direction = {0.0f, 0.1f};
  d.position = {0.5f, 1.1f};
  d.MoveWrapped(1.0f);
  ExpectVec(d.position, 0.5f, -0.1f);  // just above the top edge
  d.direction = {-0.1f, 0.05f};
  d.position = {-0.4f, 0.5f};
  // A zero step still tests for having left: the right edge is at -0.4 + 0.2 = -0.2, beyond the
  // margin. Of the two directions the larger, leftward one decides the side it returns from.
  d.MoveWrapped(0.0f);
  ExpectVec(d.position, 1.0f, 0.3f);  // just right of the screen
}

TEST_F(ElementTest, RotatingGlowingAndScrollingDecalsFollowTheirRates) {
  BGScene scene;
  BGRotDecal spin(&scene);
  spin.direction = {0.5f, 0.5f};
  spin.Tick(0.5f);
  EXPECT_FLOAT_EQ(spin.rotation, 150.0f) << "300 degrees a second";

  BGGlowDecal glow(&scene);
  // Outside the range checked below, so the lower bound fails if the glow leaves the alpha as it
  // was set.
  glow.alpha = 0.1f;
  glow.SetImage("red.png");
  glow.size = {0.1f, 0.1f};
  float low = 1.0f, high = 0.0f;
  // The phase starts at random, so the five seconds have to be long enough to pass near both ends
  // of the glow from any start.
  for (int i = 0; i < 100; ++i) {
    glow.Tick(0.05f);
    glow.Render({0.0f, 0.0f}, 1.0f);
    low = std::min(low, glow.alpha);
    high = std::max(high, glow.alpha);
  }
  EXPECT_GE(low, 0.5f);
  EXPECT_LE(high, 1.0f);
  EXPECT_LT(low, 0.55f);
  EXPECT_GT(high, 0.95f);

  BGUVDecal scroll(&scene);
  scroll.SetImage("red.png");
  scroll.size = {0.1f, 0.1f};
  scroll.direction = {-0.5f, 1.0f};
  // Loads the image, so that the corners saved next are those of the loaded sprite.
  scroll.Tick(0.0f);
  const Vec2 uv1 = scroll.sprite.uv1;
  for (int i = 0; i < 4; ++i) {
    scroll.Tick(0.5f);
    // Cleared on each pass, so only the last pass's two draws are left to count.
    Device().ClearRecord();
    scroll.Render({0.0f, 0.0f}, 1.0f);
    scroll.Render({0.0f, 0.0f}, 1.0f);  // a second draw in the frame scrolls no further
  }
  // U moves by -0.5 in each half-second step, twice Dir times the time, and reaches -2 after four.
  // V gains 1 a step and is brought back only when it goes over 1, so landing on exactly 1 stays
  // 1.
  EXPECT_FLOAT_EQ(scroll.offsetU, -2.0f) << "no wrap below 0";
  EXPECT_FLOAT_EQ(scroll.offsetV, 1.0f) << "4 wrapped to 1";
  ExpectVec(scroll.sprite.uv1, uv1.x, uv1.y);  // the sprite's corners are put back after drawing
  ASSERT_EQ(Device().Draws().size(), 2u);
  // The offsets reach the drawn vertices although the sprite's own corners are unchanged.
  EXPECT_NEAR(Device().Draws()[0].Vertex(0).u, uv1.x - 2.0f, 1e-5f);
  EXPECT_NEAR(Device().Draws()[0].Vertex(0).v, uv1.y + 1.0f, 1e-5f);
}

TEST_F(ElementTest, BobbingDecalsSwayAlongTheirDirection) {
  BGScene scene;
  background::BGBobDecal bob(&scene);
  bob.SetImage("red.png");
  bob.position = {0.5f, 0.5f};
  bob.size = {0.1f, 0.1f};
  bob.direction = {0.0f, 0.5f};
  // Replaces the random start, without which the tick below would not end at the widest sway.
  bob.phase = 0.0f;
  bob.Tick(1.5707963f);  // a quarter of the period: the widest sway
  Device().ClearRecord();
  // The top edge is drawn at 0.5 + 0.1 * 0.5 = 0.55 of the height, 330 of 600 pixels.
  bob.Render({0.0f, 0.0f}, 1.0f);
  ASSERT_EQ(Device().Draws().size(), 1u);
  // The top edge moved down by a tenth of Dir.
  EXPECT_NEAR(Device().Draws()[0].Vertex(0).y, (0.5f + 0.05f) * 600.0f, 0.5f);
}

TEST_F(ElementTest, DecalsLoadTheirImageOnTheFirstTickAndKeepTheFilesSize) {
  auto scene = Read("BGScene = { Background = { { Type = 'decal', SpriteImg = 'red.png', ID = 'read' },"
                    "  { Type = 'decal', SpriteImg = 'red.png', ID = 'sized', Size = { 0.5, 0.25 } } } }");
  BGDecal* read = FindAs<BGDecal>(*scene, "read");
  EXPECT_FALSE(read->sprite.HasImage()) << "reading loads no image";
  // No time needs to pass for the load; the tick alone triggers it.
  scene->Update(0.0f);
  EXPECT_TRUE(read->sprite.HasImage());
  ExpectVec(read->size, 0.0f, 0.0f);  // read without Size: nothing visible
  ExpectVec(FindAs<BGDecal>(*scene, "sized")->size, 0.5f, 0.25f);
  // Made by other means, a decal takes its image's size.
  BGDecal made(scene.get());
  made.SetImage("red.png");
  made.Tick(0.0f);
  // The picture's 16 x 8 pixels as fractions of the 800 x 600 screen.
  ExpectVec(made.size, 16.0f / 800, 8.0f / 600);
  // An image that cannot be loaded is not tried again.
  testing_util::LogCapture log;
  // Naming a new image makes the next tick load again, even though an earlier image was already
  // loaded.
  made.SetImage("missing.png");
  made.Tick(0.0f);
  // How many lines one failure logs is left open; only that the next tick adds none is fixed.
  const size_t reported = log.Count("missing.png");
  EXPECT_GE(reported, 1u);
  made.Tick(0.0f);
  EXPECT_EQ(log.Count("missing.png"), reported);
  // The flag means that loading was attempted, not that it succeeded, and this is what stops a
  // retry every tick.
  EXPECT_TRUE(made.imageLoaded);
  Device().ClearRecord();
  made.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(Device().Draws().empty());
  // The resource is matched here without its extension, while GetResourceName gives the name as it
  // was set.
  EXPECT_TRUE(made.UsesResource("missing"));
  EXPECT_EQ(made.GetResourceName(), "missing.png");
}

TEST_F(ElementTest, DecalPhasesStartAtRandom) {
  std::set<float> phases;
  BGScene scene;
  for (int i = 0; i < 20; ++i) {
    BGDecal d(&scene);
    EXPECT_GE(d.phase, 0.0f);
    EXPECT_LE(d.phase, 10.0f);
    phases.insert(d.phase);
  }
  // The set drops equal values, so this tolerates a few repeats but not a constant start.
  EXPECT_GT(phases.size(), 15u);
}

TEST_F(ElementTest, AResetPutsElementsBackAsTheyWereRead) {
  auto scene = Read(R"(
BGScene = { Background = {
  { Type = 'pandecal', Pos = { 0.2, 0.3 }, Size = { 0.1, 0.1 }, Dir = { 0.1, 0 }, ID = 'pan', SpriteImg = 'red.png' },
  { Type = 'glowdecal', Size = { 0.1, 0.1 }, Alpha = 0.9, ID = 'glow', SpriteImg = 'red.png', Rotation = 10 },
} }
)");
  for (int i = 0; i < 5; ++i) {
    scene->Update(0.1f);
    scene->RenderForeground(1.0f);
  }
  BGElement* pan = Find(*scene, "pan");
  auto* glow = FindAs<BGGlowDecal>(*scene, "glow");
  EXPECT_GT(pan->position.x, 0.2f);
  // Changed by hand, to show that the reset also covers fields that were not moved by the updates.
  // Additive is absent from the script, so it returns to its default.
  glow->additive = true;
  glow->rotation = 90.0f;
  scene->Reset();
  ExpectVec(pan->position, 0.2f, 0.3f);
  EXPECT_FLOAT_EQ(glow->alpha, 0.9f);
  EXPECT_FALSE(glow->additive);
  EXPECT_FLOAT_EQ(glow->rotation, 10.0f);
  // An element never read has nothing to go back to.
  BGDecal fresh(scene.get());
  fresh.position = {0.7f, 0.7f};
  fresh.RestoreInitial();
  ExpectVec(fresh.position, 0.7f, 0.7f);
}

TEST_F(ElementTest, ClonesCopyTheSettingsButNotTheSizeAndRegionCopiesMoveThem) {
  auto scene = Read(R"(
BGScene = { Background = {
  { Type = 'rotdecal', Pos = { 0.2, 0.3 }, Size = { 0.5, 0.5 }, Dir = { 0.1, 0 }, Sort = 2, ID = 'big',
    SpriteImg = 'red.png', Alpha = 0.5, Additive = 1 },
  { Type = 'decal', Pos = { 0.6, 0.6 }, Size = { 0.1, 0.1 }, ID = 'small', SpriteImg = 'red.png' },
} }
)");
  auto* big = FindAs<BGRotDecal>(*scene, "big");
  // Clone hands over a raw pointer that the caller must delete.
  std::unique_ptr<BGElement> clone(big->Clone());
  auto* copy = dynamic_cast<BGRotDecal*>(clone.get());
  ASSERT_TRUE(copy);
  ExpectVec(copy->position, 0.2f, 0.3f);
  ExpectVec(copy->direction, 0.1f, 0.0f);
  EXPECT_FLOAT_EQ(copy->sort, 2.0f);
  EXPECT_FLOAT_EQ(copy->alpha, 0.5f);
  EXPECT_TRUE(copy->additive);
  // Each new decal draws its own random phase, so equality here means that the phase was copied.
  EXPECT_FLOAT_EQ(copy->phase, big->phase);
  EXPECT_EQ(copy->imageName, "red.png");
  EXPECT_TRUE(copy->id.empty());
  ExpectVec(copy->size, 0.0f, 0.0f);
  EXPECT_FALSE(copy->sizeGiven) << "the copy takes its image's size when it loads";

  // Only 'big', spanning 0.2 to 0.7 by 0.3 to 0.8, encloses both corners. The copy is shifted by
  // the first corner: 0.2 - 0.25 = -0.05 and 0.3 - 0.4 = -0.1.
  std::unique_ptr<BGScene> region(scene->CopyRegion({0.25f, 0.4f}, {0.6f, 0.7f}));
  ASSERT_EQ(region->GetFrontList().size(), 1u);
  const BGElement& moved = *region->GetFrontList()[0];
  ExpectVec(moved.position, -0.05f, -0.1f);
  ExpectVec(moved.reentry, -0.05f, -0.1f);
  ExpectVec(moved.initial.position, 0.2f, 0.3f);  // the snapshot keeps the copied values
  EXPECT_FALSE(region->HasTiles());
  EXPECT_EQ(region->GetGridWidth(), 0);
}

TEST_F(ElementTest, PointSearchesTakeTheTopmostPickableElement) {
  auto scene = Read(R"(
BGScene = { Background = {
  { Type = 'decal', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 }, Sort = -1, ID = 'back' },
  { Type = 'decal', Pos = { 0.2, 0.2 }, Size = { 0.2, 0.2 }, Sort = 1, ID = 'front_low' },
  { Type = 'decal', Pos = { 0.2, 0.2 }, Size = { 0.2, 0.2 }, Sort = 2, ID = 'front_high' },
} }
)");
  EXPECT_EQ(scene->FindElementAt({0.3f, 0.3f})->id, "front_high");
  Find(*scene, "front_high")->pickable = false;
  EXPECT_EQ(scene->FindElementAt({0.3f, 0.3f})->id, "front_low");
  // Both front boxes start at 0.2, so only 'back' covers this point.
  EXPECT_EQ(scene->FindElementAt({0.15f, 0.15f})->id, "back");
  // The point is taken relative to the view.
  scene->view = {0.1f, 0.1f};
  // The view is subtracted from the point: 0.25 - 0.1 = 0.15, which only 'back' covers. In the
  // next check 0.65 is past its edge at 0.6.
  EXPECT_EQ(scene->FindElementAt({0.25f, 0.25f})->id, "back");
  EXPECT_EQ(scene->FindElementAt({0.75f, 0.75f}), nullptr);
  scene->view = {0.0f, 0.0f};
  EXPECT_TRUE(scene->RemoveElementAt({0.3f, 0.3f}));
  EXPECT_EQ(Find(*scene, "front_low"), nullptr);
  EXPECT_NE(Find(*scene, "front_high"), nullptr) << "not pickable, not removed";
  EXPECT_FALSE(scene->RemoveElementAt({0.9f, 0.9f}));
  BGElement* back = Find(*scene, "back");
  // Removing by pointer takes the element out of the scene without deleting it. The pointer
  // therefore stays valid for the second call, which finds nothing, and the test deletes it.
  EXPECT_TRUE(scene->RemoveElement(back));
  EXPECT_FALSE(scene->RemoveElement(back));
  delete back;
}

}  // namespace
