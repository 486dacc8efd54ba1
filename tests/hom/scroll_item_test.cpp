// The scroll item: a tiled image moving at a constant speed, its grid kept
// at most one tile before the area's corner; timed and end actions; the
// scroll actions' start, stop and reset; tiles culled where they are drawn.

#include <gtest/gtest.h>

#include <cmath>

#include "common/ends_within.h"
#include "common/log_capture.h"
#include "hom/data/room_dressing_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_scroll.h"
#include "room_fixture.h"
#include "ui/ui_sprite.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

class ScrollTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    ui::UISprite::SkipImageLoading = true;
    hom::HOMActionFactory::Instance().Register("NOTE", &NoteAction::Create, true);
    Write("infos/scroll.lua", R"(ScrollLayers = {
      { Name = "clouds", Image = "images/cloud.png", Speed = { 0.1, 0 } },
      { Name = "rain", Image = "images/cloud.png", Speed = { -0.25, 0.3 } },
      { Name = "timed", Image = "images/cloud.png", Speed = { 0.1, 0 }, Duration = 3,
        Actions = { { Time = 1, Actions = "NOTE[one]" }, { Time = 2, Actions = "NOTE[two]" } },
        EndActions = "NOTE[end]" },
      { Name = "early", Image = "images/cloud.png", Duration = 1, Actions = { { Time = 0, Actions = "NOTE[zero]" } } },
      { Name = "blank", Speed = { 0.1, 0 } },
      { Name = "racing", Image = "images/cloud.png", Speed = { 1e9, -1e12 } },
      { Name = "broken", Image = "images/cloud.png", Speed = { 0/0, 1/0 } },
    })");
  }
  void TearDown() override {
    ui::UISprite::SkipImageLoading = false;
    RoomTest::TearDown();
  }
  // A loaded layer at origin (0.2, 0.1), tiles 0.5 x 0.25.
  std::unique_ptr<hom::ScrollLayer> Layer(const std::string& name, hom::HOMRoom* room) {
    auto layer = std::make_unique<hom::ScrollLayer>(room);
    EXPECT_TRUE(layer->Load(name)) << name;
    layer->sprite.size = {0.5f, 0.25f};
    layer->SetOrigin({0.2f, 0.1f});
    return layer;
  }
  static void Run(hom::ScrollLayer& layer, float seconds, float dt) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) layer.Update(dt);
  }
};

TEST_F(ScrollTest, TheGridWrapsIntoOneTileBeforeTheOriginAtEitherSpeed) {
  TestRoom room;
  // name, seconds, expected offset from the origin
  struct Case {
    const char* name;
    float seconds;
    float dx, dy;
  };
  const Case cases[] = {
      {"clouds", 1.0f, -0.4f, 0.0f},  // 0.1 in: one tile back
      {"clouds", 6.0f, -0.4f, 0.0f},  // 0.6 moved: the picture of 1 s
      {"clouds", 2.5f, -0.25f, 0.0f},
      {"rain", 1.0f, -0.25f, -0.2f},  // x -0.25 stays; y 0.3 wraps back by 0.25 twice
      {"rain", 3.0f, -0.25f, -0.1f},  // x -0.75 + 0.5; y 0.9 - 1.0
  };
  for (const Case& c : cases) {
    auto layer = Layer(c.name, &room);
    EXPECT_FLOAT_EQ(layer->scrollOffset.x, 0.2f) << "loaded at the origin";
    layer->Update(0.5f);
    EXPECT_FLOAT_EQ(layer->scrollOffset.x, 0.2f) << "stopped after loading";
    layer->Start();
    Run(*layer, c.seconds, 0.1f);
    EXPECT_NEAR(layer->scrollOffset.x - 0.2f, c.dx, 1e-4f) << c.name << " " << c.seconds;
    EXPECT_NEAR(layer->scrollOffset.y - 0.1f, c.dy, 1e-4f) << c.name << " " << c.seconds;
    EXPECT_LE(layer->scrollOffset.x, 0.2f);
    EXPECT_GE(layer->scrollOffset.x + 0.5f, 0.2f);
  }
}

// A speed no frame can show: the table holds it (with a line naming the
// file, the row and the field), and a layer given one all the same takes
// whole tiles off its grid at once, ending each update where tile by tile
// would have, whatever the number.
TEST_F(ScrollTest, AnyNumberForTheSpeedEndsEachUpdateInsideItsTile) {
  LogCapture log;
  const hom::ScrollInfo* racing = hom::ScrollData::Instance()->Find("racing");
  ASSERT_NE(racing, nullptr);
  EXPECT_FLOAT_EQ(racing->speed.x, hom::ScrollInfo::kMaxSpeed);
  EXPECT_FLOAT_EQ(racing->speed.y, -hom::ScrollInfo::kMaxSpeed);
  EXPECT_TRUE(
      log.Contains("infos/scroll.lua, row 6 'racing': Speed x 1e+09 is above 100; it is held at 100", MSG_BADDATA));
  EXPECT_TRUE(
      log.Contains("infos/scroll.lua, row 6 'racing': Speed y -1e+12 is below -100; it is held at -100", MSG_BADDATA));
  const hom::ScrollInfo* broken = hom::ScrollData::Instance()->Find("broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_FLOAT_EQ(broken->speed.x, 0.0f) << "no number at all: no motion";
  EXPECT_FLOAT_EQ(broken->speed.y, hom::ScrollInfo::kMaxSpeed);

  TestRoom room;
  struct Case {
    float speedX, speedY;
    float seconds;
  };
  // Speeds as a layer may meet them (not through the table), each over a
  // second and over one frame.
  const Case cases[] = {{1e9f, 0.0f, 1.0f}, {-1e9f, 3e7f, 1.0f},      {1e30f, -1e30f, 0.016f},
                        {0.1f, 0.0f, 6.0f}, {INFINITY, 0.0f, 0.016f}, {NAN, NAN, 0.016f}};
  for (const Case& c : cases) {
    auto layer = Layer("clouds", &room);
    hom::ScrollInfo fast = *layer->info;
    fast.speed = {c.speedX, c.speedY};
    layer->info = &fast;
    layer->Start();
    ASSERT_TRUE(testing_util::EndsWithin([&] { Run(*layer, c.seconds, 0.1f); }))
        << "speed " << c.speedX << ", " << c.speedY;
    Run(*layer, c.seconds, 0.1f);
    const math::Vec2 d = layer->scrollOffset - math::Vec2(0.2f, 0.1f);
    EXPECT_TRUE(d.x >= -0.5f && d.x <= 0.0f) << c.speedX << ": " << d.x;
    EXPECT_TRUE(d.y >= -0.25f && d.y <= 0.0f) << c.speedY << ": " << d.y;
  }
}

TEST_F(ScrollTest, TimedActionsEndActionsAndAStartWithoutResetFinishesAtOnce) {
  TestRoom room;
  auto layer = Layer("timed", &room);
  layer->Start();
  std::vector<std::pair<int, std::string>> seen;
  for (int frame = 1; frame <= 40; ++frame) {
    const size_t before = Journal().size();
    layer->Update(0.1f);
    room.Tick(0.0f);
    for (size_t i = before; i < Journal().size(); ++i)
      if (Journal()[i].rfind("note", 0) == 0) seen.emplace_back(frame, Journal()[i]);
  }
  // 1.0 s is reached in frame 10 (not above 1), run in frame 11; the timer
  // runs out in frame 31 and the end actions come on the next update.
  const std::vector<std::pair<int, std::string>> expected = {
      {11, "note one"}, {21, "note two"}, {32, "note end"}};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(layer->running);
  const float stopped = layer->scrollOffset.x;
  layer->Start();
  layer->Update(0.1f);
  room.Tick(0.0f);
  EXPECT_FALSE(layer->running) << "no reset: finished again at once";
  EXPECT_EQ(Lines("note end").size(), 2u);
  EXPECT_FLOAT_EQ(layer->scrollOffset.x, stopped);
  layer->Reset();
  EXPECT_FLOAT_EQ(layer->scrollOffset.x, 0.2f);
  layer->Start();
  Run(*layer, 1.1f, 0.1f);
  room.Tick(0.0f);
  EXPECT_EQ(Lines("note one").size(), 2u) << "the reset rearms the timed actions";

  Journal().clear();
  auto early = Layer("early", &room);
  early->Start();
  early->Update(0.0f);
  room.Tick(0.0f);
  EXPECT_TRUE(Lines("note").empty()) << "no time has passed";
  early->Update(0.01f);
  room.Tick(0.0f);
  EXPECT_EQ(Lines("note"), std::vector<std::string>{"note zero"});
}

TEST_F(ScrollTest, TheItemLoadsItsLayerFromTheParameterAndTheActionsDriveIt) {
  TestRoom room;
  hom::HOMItemFactory& factory = hom::HOMItemFactory::Instance();
  std::string name, kind, param;
  std::unique_ptr<hom::HOMItem> sky(factory.CreateItem("sky[scroll:clouds]", &room, name, kind, param));
  ASSERT_NE(sky, nullptr);
  sky->InitFromFractions(name, "", {0.25f, 0.125f}, {0.5f, 0.25f}, 3, param);
  auto* scroll = static_cast<hom::HOMItemScroll*>(sky.get());
  ASSERT_NE(scroll->layer, nullptr);
  EXPECT_EQ(scroll->GetTypeName(), "scroll");
  EXPECT_NEAR(scroll->layer->origin.x, sky->GetWorldPosition(true).x, 1e-6f);
  EXPECT_NEAR(scroll->layer->areaSize.x, sky->Size.x, 1e-6f);
  EXPECT_FALSE(sky->HitTest(sky->GetCenter(true))) << "never hit";
  hom::HOMItem* item = sky.release();  // the room owns it from here
  room.GetItems().Add(item);

  const auto run = [&](const std::string& text) {
    std::vector<hom::HOMAction*> made;
    hom::HOMActionFactory::Instance().CreateActions(made, text, &room, nullptr);
    ASSERT_EQ(made.size(), 1u);
    made[0]->Start();
    EXPECT_TRUE(made[0]->done) << text;
    delete made[0];
  };
  scroll->layer->sprite.size = {0.5f, 0.25f};
  run("START_SCROLL[$sky]");
  EXPECT_TRUE(scroll->layer->running);
  item->Tick(1.0f);
  const float moved = scroll->layer->scrollOffset.x;
  EXPECT_NE(moved, scroll->layer->origin.x);
  run("STOP_SCROLL[$sky]");
  EXPECT_FALSE(scroll->layer->running);
  item->Tick(1.0f);
  EXPECT_EQ(scroll->layer->scrollOffset.x, moved) << "stopped";
  run("RESET_SCROLL[$sky]");
  EXPECT_EQ(scroll->layer->scrollOffset.x, scroll->layer->origin.x);
  EXPECT_FALSE(scroll->layer->running) << "a reset does not start it";

  TestItem* lamp = AddItem(room, "lamp", 1);
  LogCapture log;
  run("START_SCROLL[$lamp]");
  run("STOP_SCROLL");
  EXPECT_EQ(log.Count("START_SCROLL[$lamp] Need valid scroll item!"), 1u);
  EXPECT_EQ(log.Count("STOP_SCROLL Need valid scroll item!"), 1u);
  (void)lamp;

  // Unknown names and an entry without an image leave the item without a
  // layer, drawing nothing; the actions then do nothing.
  for (const char* bad : {"fog", "blank"}) {
    item->SetImage(bad);
    EXPECT_EQ(scroll->layer, nullptr) << bad;
  }
  run("START_SCROLL[$sky]");
  item->Tick(1.0f);
}

}  // namespace

}  // namespace room_test
