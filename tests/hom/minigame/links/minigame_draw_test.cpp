// The drawing minigames with a scripted pointer: the family's strokes
// (single points, spacing, the point cap, popups, the cursor hold, the
// ribbon's batches), the ink blot's sample grid, completion and straight
// strokes, the colour blot's palette, and the trace line's windows, strokes,
// closing rule and saved segment.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/dynamic_image.h"
#include "gfx/gfx_fixture.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/fx/hom_splash_fx.h"
#include "hom/minigame/links/hom_minigame_drawbase.h"
#include "hom/minigame/links/hom_minigame_inkblot.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/minigame/links/hom_minigame_traceline.h"
#include "hom/play/room/hom_layout.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMMinigameDrawBase;
using testing_util::LogCapture;

// The family with a completion the test sets, and the ribbon's batches
// written down instead of drawn.
class TestDraw : public HOMMinigameDrawBase {
 public:
  using HOMMinigameDrawBase::HOMMinigameDrawBase;
  // The factory stores a plain function pointer, so a static maker stands in for the constructor.
  // The raw pointer it returns belongs to the caller; Make puts it into games_ at once.
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new TestDraw(room); }
  void BuildItems() override {}
  // The count rises before the answer is given, so a test can tell "the game asked and was
  // refused" from "the game did not ask", whatever completeAnswer says.
  bool IsComplete() override {
    ++checks;
    return completeAnswer;
  }
  bool KeepsSinglePoints() override { return keepSingle; }
  int32_t GetMaxPoints() override { return maxPoints; }
  // Unless drawForReal is set, nothing reaches a renderer, so the ribbon can be built without a
  // graphics device. An empty batch is written down as a 0 too, so a needless flush would show up
  // when a test compares the whole list of counts.
  void DrawRibbonBatch(ScreenVertex* vertices, int32_t count) override {
    if (drawForReal) {
      HOMMinigameDrawBase::DrawRibbonBatch(vertices, count);
      return;
    }
    batches.push_back(count);
    // Each batch with vertices overwrites the previous copy, so after several batches this holds
    // the start of the last one. The test that looks at single corners therefore builds a ribbon
    // that fits in one batch.
    if (count > 0) firstVertices.assign(vertices, vertices + std::min(count, 6));
  }
  int checks = 0;
  bool completeAnswer = false;
  bool keepSingle = false;
  bool drawForReal = false;
  int32_t maxPoints = 1000;
  std::vector<int32_t> batches;
  std::vector<ScreenVertex> firstVertices;
};

class DrawTest : public minigame_base_test::MinigameTest {
 protected:
  // The mouse, the metrics, the lock counts and the random seed belong to the process, not to the
  // fixture, so they are put back before a game is made. The timer is ticked once after the fake
  // clock takes over, so that games start from the fake time.
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(4);
    util::ScreenMetrics::Instance().Reset();
    input::Mouse::Instance().ResetState();
    HOMInteractionManager::Instance().ResetLocks();
    // This item covers the whole screen and so gives the room its extent. The ink blot counts of
    // 25 by 25 and 13 by 13 samples rest on bounds of one screen each way.
    Item("backdrop", 0, {0.0f, 0.0f}, {1.0f, 1.0f})->Active = false;
    auto& factory = hom::HOMMinigameFactory::Instance();
    factory.Add("test_draw", &TestDraw::Create, true);
    clock_ = std::make_unique<testing_util::FakeClockScope>(100.0);
    util::Timer::Instance().Tick();
  }
  // The games go first, while the room, the mouse and the lock manager they may still reach are
  // there. The base fixture is torn down last, after the real clock is back.
  void TearDown() override {
    games_.clear();
    input::Mouse::Instance().ResetState();
    HOMInteractionManager::Instance().ResetLocks();
    clock_.reset();
    MinigameTest::TearDown();
  }
  // Has to run before Make, which looks the record "m" up. The parameters sit in a Lua long
  // string, so brackets and quotes in them need no escaping. The fields are pasted in as they are
  // behind it and must begin with a comma, as in ", Layout = 'regions'".
  void Data(const std::string& type, const std::string& entries, const std::string& parameters = "",
            const std::string& fields = "") {
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    // The item list is a shared instance, so a file that has just been rewritten has to be loaded
    // again before the minigame reads it.
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = '" + type + "', ItemList = 'pics', CustomData = 'line.png'," +
              " Parameters = [==[" + parameters + "]==]" + fields + " }");
  }
  // The game is owned by games_ before the cast, so it is freed even when the kind does not give
  // the class asked for. In that case the result is null and Start is not called. Earlier games
  // stay alive until games_ is cleared.
  template <class Kind>
  Kind* Make(const std::string& kind) {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr);
    games_.emplace_back(made);
    auto* game = dynamic_cast<Kind*>(made);
    if (game) game->Start();
    return game;
  }
  // The clock, the timer and the game get the same step, in this order, so code that reads the
  // timer and code that uses dt agree on how much time has passed.
  void Frame(hom::HOMMinigameBase& game, float dt = 1.0f / 60.0f) {
    clock_->Advance(dt);
    util::Timer::Instance().Tick();
    game.Tick(dt);
  }
  // Presses at the point, moves through the others a frame each, releases.
  void Stroke(hom::HOMMinigameBase& game, const std::vector<math::Vec2>& path, float dt = 1.0f / 60.0f) {
    // The path must hold at least one point. The press gets a frame of its own at the first point,
    // and the release gets one at the end, because the game notices both while it ticks: a path of
    // n points takes n + 1 frames.
    input::Mouse::Instance().OnMove(path.front());
    input::Mouse::Instance().OnButtonDown(0);
    Frame(game, dt);
    for (size_t i = 1; i < path.size(); ++i) {
      input::Mouse::Instance().OnMove(path[i]);
      Frame(game, dt);
    }
    input::Mouse::Instance().OnButtonUp(0, 0);
    Frame(game, dt);
  }
  // Turns horizontal pixels of the 800 wide screen into a fraction of it: 12 pixels are 0.015.
  // Vertical distances would need 600 instead.
  static float Px(float pixels) { return pixels / 800.0f; }

  std::unique_ptr<testing_util::FakeClockScope> clock_;
  std::vector<std::unique_ptr<hom::HOMMinigameBase>> games_;
};

// ================================================================ strokes

TEST_F(DrawTest, AClickLeavesNoStrokeUnlessSinglePointsAreKeptAndItIsTheOnlyOne) {
  // The path has one entry, so the press frame adds one point and the release frame ends the
  // stroke with nothing joined to it. The three clicks go through the cases in turn: not kept,
  // kept on an empty board, and dropped because a point is already there.
  Data("test_draw", "");
  auto* game = Make<TestDraw>("test_draw");
  EXPECT_EQ(game->GetFamilyCode(), 16);
  Stroke(*game, {{0.5f, 0.5f}});
  EXPECT_TRUE(game->points.empty());
  EXPECT_EQ(game->checks, 1) << "the end of a stroke asks for completion";
  game->keepSingle = true;
  Stroke(*game, {{0.5f, 0.5f}});
  EXPECT_EQ(game->points.size(), 1u) << "the only point drawn stays";
  Stroke(*game, {{0.3f, 0.3f}});
  EXPECT_EQ(game->points.size(), 1u) << "a second single point goes";
  EXPECT_FALSE(game->cursorLocked);
}

TEST_F(DrawTest, PointsJoinOnlyMoreThanTwelvePixelsApart) {
  Data("test_draw", "");
  auto* game = Make<TestDraw>("test_draw");
  const float x = 0.3f, y = 0.5f;
  // Distance counts from the last point that joined, not from the last pointer position. 10 and
  // 11.9 are too near to 0, and 12.5 joins. 20 is 7.5 away from that and is dropped, while 25 is
  // 12.5 away and joins. With the press that makes three points.
  Stroke(*game, {{x, y}, {x + Px(10), y}, {x + Px(11.9f), y}, {x + Px(12.5f), y}, {x + Px(20), y}, {x + Px(25), y}});
  ASSERT_EQ(game->points.size(), 3u);
  EXPECT_NEAR(game->points[1].x, x + Px(12.5f), 1e-6f);
  EXPECT_NEAR(game->points[2].x, x + Px(25), 1e-6f);
}

TEST_F(DrawTest, AtMostOneThousandAndOnePointsAreKept) {
  Data("test_draw", "");
  auto* game = Make<TestDraw>("test_draw");
  // An older stroke of 50 points, then a long one.
  std::vector<math::Vec2> first;
  // Neighbours are 13 pixels apart, just over the spacing, so no point is lost. After 40 points
  // the row starts again lower down, which is a jump of about 507 pixels and joins as well. The
  // division is an integer one, so the row changes once, at i = 40.
  for (int i = 0; i < 50; ++i) first.push_back({0.1f + Px(13.0f * static_cast<float>(i % 40)), 0.1f + 0.01f * (i / 40)});
  Stroke(*game, first);
  ASSERT_EQ(game->points.size(), 50u);
  std::vector<math::Vec2> second;
  for (int i = 0; i < 1200; ++i)
    second.push_back({0.1f + Px(13.0f * static_cast<float>(i % 50)), 0.2f + 0.02f * static_cast<float>(i / 50)});
  // 1250 points are offered in all: 50 of stroke 0 and 1200 of stroke 1. With a limit of 1000 the
  // count settles at 1001, and since the new stroke alone exceeds that, nothing of stroke 0 may
  // remain.
  Stroke(*game, second);
  EXPECT_EQ(game->points.size(), 1001u);
  for (const auto& p : game->points) EXPECT_EQ(p.stroke, 1) << "the older stroke went whole";
}

TEST_F(DrawTest, APopupEndsTheStrokeAndAsksForCompletion) {
  Data("test_draw", "");
  auto* game = Make<TestDraw>("test_draw");
  game->completeAnswer = true;
  input::Mouse::Instance().OnMove({0.3f, 0.3f});
  input::Mouse::Instance().OnButtonDown(0);
  Frame(*game);
  input::Mouse::Instance().OnMove({0.4f, 0.3f});
  Frame(*game);
  ASSERT_TRUE(game->IsDrawing());
  EXPECT_TRUE(game->cursorLocked);
  // The button is still down and no frame runs between this event and the checks, so the stroke
  // has to be ended by the game's own handler of the event. The release that follows comes too
  // late to be the cause.
  gameflow::UIPopupManager::Instance().OnPopupShown.Fire(nullptr);
  EXPECT_FALSE(game->IsDrawing());
  EXPECT_TRUE(game->complete);
  EXPECT_FALSE(game->cursorLocked);
  input::Mouse::Instance().OnButtonUp(0, 0);
}

TEST_F(DrawTest, APressOverTheInterfaceNeverStartsAStroke) {
  Data("test_draw", "");
  auto* game = Make<TestDraw>("test_draw");
  ui::UIWidget blocker("blocker");
  // A widget holding the pointer is over the interface everywhere.
  ui::UIManager::Instance().SetCapture(&blocker);
  // The whole drag, press and release included, happens under the capture. No stroke begins, so
  // its release has nothing to end and does not ask for completion either. The points are 80
  // pixels apart, so spacing cannot be the reason for the empty result.
  Stroke(*game, {{0.3f, 0.3f}, {0.4f, 0.3f}, {0.5f, 0.3f}});
  ui::UIManager::Instance().ReleaseCapture(&blocker);
  EXPECT_TRUE(game->points.empty());
  EXPECT_EQ(game->checks, 0);
  Stroke(*game, {{0.3f, 0.3f}, {0.4f, 0.3f}, {0.5f, 0.3f}});
  EXPECT_EQ(game->points.size(), 3u) << "without it the same drag draws";
}

TEST_F(DrawTest, ResetReleasesOnlyAHoldOfItsOwn) {
  Data("test_draw", "");
  auto* game = Make<TestDraw>("test_draw");
  auto& manager = HOMInteractionManager::Instance();
  // The lock is a count shared by its holders. It goes to 1 here by the test's own hand, stays 1
  // through a Reset of a game that holds nothing, rises to 2 with the press and falls back to 1
  // with the second Reset. TearDown clears the hold that is left.
  manager.PushCursorLock(0);
  game->Reset(false);
  EXPECT_EQ(manager.GetLockCount(0), 1) << "another owner's hold stays";
  input::Mouse::Instance().OnMove({0.3f, 0.3f});
  input::Mouse::Instance().OnButtonDown(0);
  Frame(*game);
  EXPECT_EQ(manager.GetLockCount(0), 2);
  game->Reset(false);
  EXPECT_EQ(manager.GetLockCount(0), 1);
  input::Mouse::Instance().OnButtonUp(0, 0);
}

TEST_F(DrawTest, TheRibbonHasSixVerticesASegmentInBatchesBelowTwentyThousand) {
  Data("test_draw", "");
  auto* game = Make<TestDraw>("test_draw");
  // Two strokes of 3 and 2 points: 2 + 1 segments, none between them.
  game->points = {{0.1f, 0.1f, 0, 0}, {0.2f, 0.1f, 0, 0}, {0.3f, 0.1f, 0, 0}, {0.1f, 0.5f, 1, 0}, {0.1f, 0.6f, 1, 0}};
  game->BuildRibbon({0.0f, 0.0f}, 1.0f);
  // Three segments of six vertices make 18. A segment wrongly drawn from the end of stroke 0 to
  // the start of stroke 1 would make it 24.
  EXPECT_EQ(game->batches, (std::vector<int32_t>{18}));
  ASSERT_EQ(game->firstVertices.size(), 6u);
  // A horizontal segment: the normal is vertical, 4 pixels either side.
  EXPECT_NEAR(game->firstVertices[0].x, 80.0f, 0.01f);
  // The factors after the 4 cancel out (0.75 times 1.3333), so the corner is expected 4 pixels
  // from y = 60, and either side will do.
  EXPECT_NEAR(std::abs(game->firstVertices[0].y - 60.0f), 4.0f * 600.0f / 800.0f * (800.0f / 600.0f), 0.01f);
  EXPECT_EQ(game->firstVertices[0].u, 0.0f);
  EXPECT_EQ(game->firstVertices[1].u, 1.0f);
  EXPECT_EQ(game->firstVertices[0].v, 0.5f);
  game->batches.clear();
  game->points.clear();
  // The points are set directly, so the spacing rule of a drawn stroke does not apply: these lie
  // 0.08 pixels apart. 4000 points of one stroke give 3999 segments and 23994 vertices, too many
  // for one batch and few enough for two.
  for (int i = 0; i < 4000; ++i) game->points.push_back({0.1f + 0.0001f * i, 0.5f, 0, 0});
  game->BuildRibbon({0.0f, 0.0f}, 1.0f);
  int32_t total = 0;
  for (int32_t n : game->batches) {
    EXPECT_LT(n, 20000);
    total += n;
  }
  EXPECT_EQ(total, 3999 * 6);
  EXPECT_EQ(game->batches.size(), 2u);
}

// The same ribbon drawn through the recording renderer: triangle lists of
// two triangles a segment, none of 20,000 vertices or more.
class DrawRecordedTest : public DrawTest {
 protected:
  // The host is set before the graphics object is made. Resources and the record of registered
  // formats are emptied, so that RegisterImageFormats starts afresh with this device. A failing
  // ASSERT here makes the test body be skipped, while TearDown still runs.
  void SetUp() override {
    DrawTest::SetUp();
    gfx_test::ResetRendererState();
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    graphics_ = new Dx9Graphics(platform::gfx::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(800, 600, false));
    graphics_->ResetRenderStates();
  }
  // Games and loaded resources go while the device still exists, because they may hold surfaces of
  // it. The host is unhooked after Graphics::Destroy, and graphics_ is not deleted here since
  // Destroy ends the instance that SetInstance was given.
  void TearDown() override {
    games_.clear();
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    gfx_test::ResetRendererState();
    DrawTest::TearDown();
  }
  // The cast is unchecked. It holds because SetUp builds the graphics on the recording system, so
  // a fixture with another system could not use this.
  platform::gfx::RecordingDevice& Device() {
    return *static_cast<platform::gfx::RecordingDevice*>(graphics_->Device());
  }
  gfx_test::TestHost host_;
  Dx9Graphics* graphics_ = nullptr;
};

TEST_F(DrawRecordedTest, TheRibbonReachesTheRendererInTriangleListsBelowTwentyThousandVertices) {
  Data("test_draw", "");
  auto* game = Make<TestDraw>("test_draw");
  ASSERT_NE(game, nullptr);
  game->drawForReal = true;
  game->points = {{0.1f, 0.1f, 0, 0}, {0.2f, 0.1f, 0, 0}, {0.3f, 0.1f, 0, 0}, {0.1f, 0.5f, 1, 0}, {0.1f, 0.6f, 1, 0}};
  // Setting up the display and the render states may have left entries, and the checks count
  // draws, so the record is emptied right before each ribbon is built.
  Device().ClearRecord();
  game->BuildRibbon({0.0f, 0.0f}, 1.0f);
  ASSERT_EQ(Device().Draws().size(), 1u);
  EXPECT_EQ(Device().Draws()[0].type, platform::gfx::PrimitiveType::kTriangleList);
  EXPECT_EQ(Device().Draws()[0].primitiveCount, 6u) << "three segments, two triangles each";
  // The first corner: 4 pixels above or below the first point (80, 60).
  const platform::gfx::RecordedVertex v = Device().Draws()[0].Vertex(0);
  // Positions come back from the device here, not from the batch, and the tolerance of 0.6 accepts
  // a shift of half a pixel, as is common with Direct3D 9. The corner is at (80, 60) because 0.1
  // is taken of 800 and of 600.
  EXPECT_NEAR(v.x, 80.0f, 0.6f);
  EXPECT_NEAR(std::abs(v.y - 60.0f), 4.0f, 0.6f);

  game->points.clear();
  for (int i = 0; i < 4000; ++i) game->points.push_back({0.1f + 0.0001f * i, 0.5f, 0, 0});
  Device().ClearRecord();
  game->BuildRibbon({0.0f, 0.0f}, 1.0f);
  uint32_t triangles = 0;
  ASSERT_EQ(Device().Draws().size(), 2u);
  for (const platform::gfx::RecordedDraw& d : Device().Draws()) {
    // A triangle list has three vertices a triangle, so the limit on vertices is checked on the
    // recorded primitive count times three. Together the two draws must hold 3999 times 2
    // triangles, so none is lost where the batch is split.
    EXPECT_LT(d.primitiveCount * 3, 20000u);
    triangles += d.primitiveCount;
  }
  EXPECT_EQ(triangles, 3999u * 2);
}

// ================================================================ ink blot

class InkBlotTest : public DrawTest {};

TEST_F(InkBlotTest, AListOfOneEntryLeavesTheBoardEmpty) {
  Data("inkblot", "{ Name = 'pics', Item = 'from_pic', CustomData = 'from' }");
  // The capture has to be in place before Make, because the message is logged while the game is
  // being made and started.
  LogCapture log;
  auto* game = Make<hom::HOMMinigameInkBlot>("inkblot");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(log.Contains("Error: Inkblot minigame m requires valid ItemList with at least 2 items to specify sprites!!"));
  EXPECT_EQ(game->blotItem, nullptr);
  EXPECT_FALSE(game->CanDrawAt({0.5f, 0.5f})) << "nothing to uncover";
}

TEST_F(InkBlotTest, CompletionWithTwentyOfAHundredSamplesStillCovered) {
  Data("inkblot", "", "CorrectRatio[0.8]");
  auto* game = Make<hom::HOMMinigameInkBlot>("inkblot");
  // The list holds the samples that are still covered. With 21 of 100 left, 0.79 is uncovered and
  // the ratio of 0.8 is missed; with 20 left it is exactly 0.80, which is enough. The limit itself
  // therefore counts as done.
  game->samples.assign(21, math::Vec2(0.5f, 0.5f));
  game->sampleTotal = 100;
  EXPECT_FALSE(game->IsComplete());
  game->samples.resize(20);
  EXPECT_TRUE(game->IsComplete());
}

// A click held still over many frames, or let go at once, makes exactly one
// splash; a second click elsewhere one more, and a short drag one a blot
// apart.
TEST_F(InkBlotTest, AClickMakesExactlyOneSplash) {
  Data("inkblot", "");
  auto* game = Make<hom::HOMMinigameInkBlot>("inkblot");
  ASSERT_NE(game, nullptr);
  // A 64 x 64 line texture of its own (no renderer here): blots of 64
  // pixels, so points a blot apart.
  game->lineSprite.Release();
  game->lineSprite.image = new DynamicImage(64, 64, 32);
  game->lineSprite.ownsImage = true;
  // The size is given as fractions of the screen: 64 pixels are 0.08 of the width and about 0.107
  // of the height. The grid has to be built again here because the texture was exchanged after the
  // game had started.
  game->BuildSampleGrid({64.0f / 800.0f, 64.0f / 600.0f});
  auto* item = new hom::HOMMinigameInkBlotItem(&room);
  item->Position = {0.0f, 0.0f};
  item->Size = {1.0f, 1.0f};
  item->splash = new hom::HOMAltSplashFX(800, 600);
  // The item is handed to the room's list and the game just points to it; the test does not delete
  // it.
  room.GetItems().Add(item);
  game->blotItem = item;
  // This is a reference to the effect's own list, so its size follows the strokes below without
  // being fetched again.
  const auto& splashes = item->GetSplash()->Primitives();

  Stroke(*game, {{0.3f, 0.3f}});
  EXPECT_EQ(splashes.size(), 1u) << "a click let go at once";
  input::Mouse::Instance().OnMove({0.6f, 0.3f});
  input::Mouse::Instance().OnButtonDown(0);
  // 90 frames of a sixtieth are 1.5 seconds with the pointer at rest. A splash made by time
  // instead of distance would show up as a count above two.
  for (int i = 0; i < 90; ++i) Frame(*game);
  input::Mouse::Instance().OnButtonUp(0, 0);
  Frame(*game);
  EXPECT_EQ(splashes.size(), 2u) << "a click held still for a second and a half";
  ASSERT_EQ(splashes.size(), 2u);
  EXPECT_NEAR(splashes[1]->GetPosition().x, 0.6f, 1e-4f);
  // A drag of 200 pixels: its first point and one at least every 64.
  Stroke(*game, {{0.1f, 0.7f}, {0.15f, 0.7f}, {0.2f, 0.7f}, {0.25f, 0.7f}, {0.3f, 0.7f}, {0.35f, 0.7f}},
         0.2f);
  // The pointer stands at six places 40 pixels apart. 200 pixels hold 3.1 blots of 64, so fewer
  // than three splashes would leave gaps, and more than six would be more than one per place.
  EXPECT_GE(splashes.size(), 2u + 3u);
  EXPECT_LE(splashes.size(), 2u + 6u);
}

TEST_F(InkBlotTest, TheVerticalKindKeepsTheStrokesX) {
  Data("inkblot_v", "");
  auto* game = Make<hom::HOMMinigameInkBlotDir>("inkblot_v");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetSplashKind(), "sprite");
  // The start of the stroke is set by hand and fixes one coordinate: the vertical kind keeps x =
  // 0.4 and lets y go to 0.7, and the horizontal kind further down keeps y = 0.2.
  game->start = {0.4f, 0.2f};
  const math::Vec2 p = game->ClampPoint({0.6f, 0.7f});
  EXPECT_FLOAT_EQ(p.x, 0.4f);
  EXPECT_FLOAT_EQ(p.y, 0.7f);
  // The first game goes before the data is written again, since the next call replaces the record
  // "m" it was made from.
  games_.clear();
  Data("inkblot_h", "");
  auto* across = Make<hom::HOMMinigameInkBlotDir>("inkblot_h");
  across->start = {0.4f, 0.2f};
  EXPECT_FLOAT_EQ(across->ClampPoint({0.6f, 0.7f}).y, 0.2f);
}

TEST_F(InkBlotTest, ASmallTextureGivesTheGridWarningAndThirtyTwoPixelSteps) {
  Data("inkblot", "");
  auto* game = Make<hom::HOMMinigameInkBlot>("inkblot");
  struct Case {
    float texturePixels;
    bool warned;
    float blotSize;
    int32_t samples;
  } cases[] = {
      // 64 x 64: a blot of 32 pixels, half of it below 32: the room's
      // bounds (a whole screen each way) in steps of 32 horizontal pixels,
      // the same step down, 25 by 25.
      {64.0f, true, 64.0f, 25 * 25},
      // 256 x 256: a blot of 128 pixels, 64-pixel steps, 13 by 13.
      {256.0f, false, 128.0f, 13 * 13},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // The factor 0.75 makes both fractions equal, as 64 / 600 * 0.75 is 64 / 800 = 0.08. One step
    // is then the same fraction across and down: 0.04 for the small texture, which fits 25 times
    // into the screen, and 0.08 for the large one, 12.5 times, which gives 13.
    game->BuildSampleGrid({c.texturePixels / 800.0f, c.texturePixels / 600.0f * 0.75f});
    EXPECT_EQ(log.Contains("Warning!! Grid size too small -- please use a larger inkblot texture!!"), c.warned)
        << c.texturePixels;
    EXPECT_NEAR(game->blotSize, c.blotSize, 0.01f) << c.texturePixels;
    EXPECT_EQ(game->sampleTotal, c.samples) << c.texturePixels;
  }
}

// ================================================================ colour blot

TEST_F(InkBlotTest, NoPaintBeforeAColourAndHideSelectedShowsThePreviousOneAgain) {
  Write("layouts/regions.lua",
        "Waypoints = { } Links = { } Volumes = { { From = { 0.0, 0.0 }, To = { 0.5, 1.0 }, Type = 0 },"
        " { From = { 0.5, 0.0 }, To = { 1.0, 1.0 }, Type = 1 } }");
  Item("red", 2, {0.1f, 0.9f}, {0.05f, 0.05f});
  Item("blue", 2, {0.2f, 0.9f}, {0.05f, 0.05f});
  Item("any", 2, {0.3f, 0.9f}, {0.05f, 0.05f});
  Data("colorblot",
       "{ Name = 'pics', Item = 'red', Params = 'vol[1]' }, { Name = 'pics', Item = 'blue', Params = 'vol[2]' },"
       " { Name = 'pics', Item = 'any' }",
       "HideSelected", ", Layout = 'regions'");
  auto* game = Make<hom::HOMMinigameColorBlot>("colorblot");
  // The number in "vol" counts from one and the volume type from zero, so vol[1] becomes type 0.
  // An entry without it gets -1, which matches both halves of the layout further down.
  ASSERT_EQ(game->colors.size(), 3u);
  EXPECT_EQ(game->colors[0]->volumeType, 0);
  EXPECT_EQ(game->colors[1]->volumeType, 1);
  EXPECT_EQ(game->colors[2]->volumeType, -1) << "no vol: any volume";
  EXPECT_FALSE(game->CanDrawAt({0.2f, 0.5f})) << "no colour picked yet";
  // Goes straight to the click handler, without the pointer. The item is looked up by name on each
  // call, which still finds it while it is marked Deleted.
  auto click = [&](const std::string& name) {
    hom::HOMGameItem item(nullptr, room.GetItems().FindByName(name));
    return game->OnItemClick(&item);
  };
  EXPECT_EQ(click("red"), 1);
  EXPECT_TRUE(room.GetItems().FindByName("red")->Deleted);
  EXPECT_TRUE(game->layout->IsInVolume({0.2f, 0.5f}, game->selected->volumeType));
  EXPECT_FALSE(game->layout->IsInVolume({0.7f, 0.5f}, game->selected->volumeType));
  EXPECT_EQ(click("blue"), 1);
  EXPECT_FALSE(room.GetItems().FindByName("red")->Deleted) << "the previous colour is back in the palette";
  EXPECT_TRUE(room.GetItems().FindByName("blue")->Deleted);
  EXPECT_EQ(click("any"), 1);
  EXPECT_TRUE(game->layout->IsInVolume({0.2f, 0.5f}, game->selected->volumeType));
  EXPECT_TRUE(game->layout->IsInVolume({0.7f, 0.5f}, game->selected->volumeType));
}

TEST_F(InkBlotTest, TheWeightedPickNeverLandsOnAnEmptyWeight) {
  for (int seed = 1; seed < 200; ++seed) {
    // This generator is not the one that SetUp seeds, so it is seeded here. Many seeds are tried
    // because a wrong pick would show just for draws at the edge of a weight, such as a draw of
    // zero with the weights 0 and 5.
    num::Random::Global().Seed(static_cast<uint32_t>(seed));
    EXPECT_EQ(hom::HOMMinigameColorBlot::PickWeighted({0, 5}, 2), 1);
    EXPECT_NE(hom::HOMMinigameColorBlot::PickWeighted({3, 0, 2}, 3), 1);
  }
}

// ================================================================ trace line

class TraceLineTest : public DrawTest {
 protected:
  // A straight link from (0.1, y) to (0.9, y) sampled every 8 pixels.
  hom::HOMMinigameTraceLine* Trace(const std::string& parameters, int segments = 1) {
    // Builds one layout, one full-screen picture and one list entry per segment, numbered from 1.
    // The layouts are alike, so segments differ by picture and file name alone. Write and Item
    // come before Data and Make, since the game looks both up by name.
    std::string entries;
    for (int i = 0; i < segments; ++i) {
      const std::string n = std::to_string(i + 1);
      Write("layouts/trace" + n + ".lua",
            "Waypoints = { { UID = 1, Pos = { 0.1, 0.5 } }, { UID = 2, Pos = { 0.9, 0.5 } } }"
            " Links = { { LinkFrom = 1, LinkTo = 2 } }");
      Item("pic" + n, 1, {0.0f, 0.0f}, {1.0f, 1.0f});
      entries += (i ? ", " : "") + std::string("{ Name = 'pics', Item = 'pic") + n + "', CustomData = 'trace" + n + "' }";
    }
    Data("traceline", entries, parameters);
    return Make<hom::HOMMinigameTraceLine>("traceline");
  }
  // Puts n trace points in a row and a drawing that reaches the chosen ones.
  static void Points(hom::HOMMinigameTraceLine& game, int n) {
    // Replaces the sampled points of the layout and leaves the player's drawing alone, which each
    // test fills itself. The points are 0.05 apart and may run far beyond the screen: with 400 of
    // them the last is at x = 19.95.
    game.tracePoints.clear();
    for (int i = 0; i < n; ++i) game.tracePoints.push_back({0.05f * static_cast<float>(i), 0.5f, 0, false});
  }
};

TEST_F(TraceLineTest, WindowsOfFortyOrOfAQuarter) {
  auto* game = Trace("");
  Points(*game, 400);
  EXPECT_EQ(game->WindowSize(), 40);
  games_.clear();
  game = Trace("SegmentC[4]");
  Points(*game, 400);
  // SegmentC[4] divides the 400 points into four windows of 100. Without it the size is 40,
  // whatever else the line holds here.
  EXPECT_EQ(game->WindowSize(), 100);
}

TEST_F(TraceLineTest, ALinkIsSampledFromEndToEndAndOneShortWindowFails) {
  auto* game = Trace("CorrectRatio[0.9]");
  ASSERT_FALSE(game->tracePoints.empty());
  // 0.8 of the screen in steps of 8 pixels: 80 steps, 81 points.
  EXPECT_EQ(game->tracePoints.size(), 81u);
  EXPECT_FLOAT_EQ(game->tracePoints.front().x, 0.1f);
  EXPECT_FLOAT_EQ(game->tracePoints.back().x, 0.9f);
  // 400 points; the drawing reaches all but 20 of one window of 40: 95%.
  Points(*game, 400);
  game->points.clear();
  // 380 of 400 points are reached, which is 95% and above the ratio of 0.9. But a window of 40
  // around the gap has 20 of its points missing, so it stands at 50% and the whole line fails. The
  // last loop fills the gap and nothing else changes.
  for (int i = 0; i < 400; ++i)
    if (i < 100 || i >= 120) game->points.push_back({0.05f * static_cast<float>(i), 0.5f, 0, 1});
  EXPECT_FALSE(game->IsComplete());
  for (int i = 100; i < 120; ++i) game->points.push_back({0.05f * static_cast<float>(i), 0.5f, 0, 1});
  EXPECT_TRUE(game->IsComplete());
}

TEST_F(TraceLineTest, TheSecondFailingStrokeClearsTheDrawingWithDrawCountTwo) {
  auto* game = Trace("DrawCount[2]");
  Points(*game, 100);
  game->points = {{0.0f, 0.5f, 0, 1}, {0.001f, 0.5f, 0, 1}};
  // The points are put in directly, so the stroke number that a real press would advance has to be
  // set as well. Numbers start at 0, so 1 means the second stroke. IsComplete is not a plain
  // question here: its failing answer can also clear the drawing.
  game->strokeId = 0;
  room_test::Journal().clear();
  EXPECT_FALSE(game->IsComplete());
  EXPECT_EQ(game->points.size(), 2u) << "one stroke drawn: it stays";
  game->points.push_back({0.002f, 0.5f, 1, 1});
  game->points.push_back({0.003f, 0.5f, 1, 1});
  game->strokeId = 1;
  EXPECT_FALSE(game->IsComplete());
  EXPECT_TRUE(game->points.empty()) << "the second failing stroke is wrong";
}

TEST_F(TraceLineTest, MustCloseRejectsAnOpenStroke) {
  auto* game = Trace("MustClose, CorrectRatio[0.9]");
  Points(*game, 50);
  for (int i = 0; i < 50; ++i) game->points.push_back({0.05f * static_cast<float>(i), 0.5f, 0, 1});
  // All 50 points are reached, so the ratio is met and the open ends alone make this fail. The
  // failure also wipes the drawing, which is why the next part starts from an empty list.
  EXPECT_FALSE(game->IsComplete());
  EXPECT_TRUE(game->points.empty());
  // The same reached points with an end that crosses the start.
  Points(*game, 50);
  game->points.push_back({0.0f, 0.49f, 0, 1});
  game->points.push_back({0.0f, 0.51f, 0, 1});
  for (int i = 1; i < 50; ++i) game->points.push_back({0.05f * static_cast<float>(i), 0.5f, 0, 1});
  // The stroke begins with a piece straight down x = 0 from y = 0.49 to 0.51. Its last piece runs
  // from (-0.001, 0.52) to (0.001, 0.48) and meets x = 0 at y = 0.5, so the two cross and the
  // stroke counts as closed.
  game->points.push_back({-0.001f, 0.52f, 0, 1});
  game->points.push_back({0.001f, 0.48f, 0, 1});
  EXPECT_TRUE(game->IsComplete());
}

TEST_F(TraceLineTest, ASavedGameInSegmentTwoShowsOnlyTheThirdPicture) {
  auto* game = Trace("", 3);
  ASSERT_EQ(game->drawItems.size(), 3u);
  EXPECT_EQ(game->segment, 0);
  EXPECT_FALSE(room.GetItems().FindByName("pic1")->Deleted);
  EXPECT_TRUE(room.GetItems().FindByName("pic3")->Deleted);
  hom::TracelineSaveData record(nullptr, nullptr, nullptr);
  game->segment = 2;
  // The record is filled from one game and applied to a new one made after the first is gone, so
  // nothing but Value carries the progress. Segments count from 0 and rounds from 1, hence segment
  // 2 and round 3.
  ASSERT_TRUE(record.CaptureFrom(game));
  EXPECT_EQ(record.Value, 2);
  games_.clear();
  game = Trace("", 3);
  ASSERT_TRUE(record.ApplyTo(game));
  EXPECT_EQ(game->segment, 2);
  EXPECT_TRUE(room.GetItems().FindByName("pic1")->Deleted);
  EXPECT_TRUE(room.GetItems().FindByName("pic2")->Deleted);
  EXPECT_FALSE(room.GetItems().FindByName("pic3")->Deleted);
  EXPECT_EQ(game->GetRound(), 3);
}

}  // namespace
