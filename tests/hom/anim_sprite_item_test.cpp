// The animated-sprite item, on a seeded generator: its objects start one to
// a waypoint, fly at their speed and land within a step, rest and pick the
// next waypoint, leave trails that fade, face their way unless they turn,
// and are clicked unless the item lets clicks through; "Biped" settings
// make bone-sprite objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "anim/biped_data.h"
#include "core/math_util.h"
#include "core/random.h"
#include "core/string_util.h"
#include "hom/play/item/hom_item_anim_sprite.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/room/hom_layout.h"
#include "room_fixture.h"
#include "ui/ui_sprite.h"

namespace room_test {

namespace {


// The arguments of one Render call. The animation time is not kept.
struct Drawn {
  math::Vec2 point;
  bool flipped = false;
  bool additive = false;
  uint32_t colour = 0;
};

// A picture object that writes down what it would draw.
class RecordingSprite : public hom::HOMAnimSprite {
 public:
  using HOMAnimSprite::HOMAnimSprite;
  // Nothing is painted; the calls are stored in the order they come, so a test can tell what was
  // drawn first.
  void Render(const math::Vec2& point, float, bool flipped, bool additive, uint32_t colour) override {
    drawn.push_back({point, flipped, additive, colour});
  }
  std::vector<Drawn> drawn;
};

// Moves its object down the screen by the time passed, whatever the target. Returning true reports
// the move as done, and the object then takes no step of its own.
class SteerBehaviour : public hom::HOMAnimSpriteBehaviour {
 public:
  using HOMAnimSpriteBehaviour::HOMAnimSpriteBehaviour;
  bool Move(hom::HOMAnimSpriteObj& object, float dt) override {
    object.position.y += dt;
    return true;
  }
  // The registry of behaviours calls this by name, so its signature must fit what Register takes.
  static hom::HOMAnimSpriteBehaviour* Create(hom::HOMAnimSpriteObj* object) { return new SteerBehaviour(object); }
};

// Stands in for the room's water and notes where it was disturbed and whether an object was
// leaving or landing.
class WaterEffect : public hom::HOMRoomFX {
 public:
  WaterEffect(hom::HOMRoom* room, std::vector<std::pair<math::Vec2, bool>>* log) : HOMRoomFX(room), log_(log) {
    name = "Water";
  }
  bool DisturbWater(const math::Vec2& position, bool leaving) override {
    log_->emplace_back(position, leaving);
    return true;
  }

 private:
  // The list belongs to the test and must live as long as objects can still disturb the water.
  std::vector<std::pair<math::Vec2, bool>>* log_;
};

class AnimSpriteTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // Pictures are named in the settings but have no files here. The flag is static, so TearDown
    // has to clear it for later tests.
    ui::UISprite::SkipImageLoading = true;
    // Start places and targets are random; a fixed seed makes every run pick the same ones.
    num::Random::Global().Seed(20240611);
    // Four waypoints of two kinds, centred, and one lone point.
    Write("layouts/meadow.lua", R"(Settings = { OrigWidth = 1366, OrigHeight = 768 }
      Waypoints = {
        { UID = 1, Pos = { 0.1, 0.2 }, Type = 0 }, { UID = 2, Pos = { 0.3, 0.4 }, Type = 2 },
        { UID = 3, Pos = { 0.5, 0.6 }, Type = 0 }, { UID = 4, Pos = { 0.7, 0.8 }, Type = 3 },
      }
      Volumes = { { From = { 0.35, 0.0 }, To = { 0.45, 1.0 }, Type = 1 } })");
    // With a single waypoint an object has nowhere else to fly, and with none there is nowhere to
    // put one.
    Write("layouts/lone.lua", "Waypoints = { { UID = 1, Pos = { 0.4, 0.4 } } }");
    Write("layouts/bare.lua", "Waypoints = {}");
  }
  void TearDown() override {
    ui::UISprite::SkipImageLoading = false;
    RoomTest::TearDown();
  }
  // "anim/<name>.lua" with the fields given.
  void Settings(const std::string& name, const std::string& fields) {
    // The table inside the file bears the file's own name, which is how the item finds it.
    Write("anim/" + name + ".lua", name + " = { " + fields + " }");
  }
  // For "flock[animsprite:swarm]" the factory gives back the kind "animsprite" and the parameter
  // "swarm", which names the settings file.
  std::unique_ptr<hom::HOMItemAnimSprite> Make(const std::string& layer) {
    std::string name, kind, param;
    hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(layer, &room_, name, kind, param);
    EXPECT_EQ(kind, "animsprite");
    auto* sprites = dynamic_cast<hom::HOMItemAnimSprite*>(item);
    EXPECT_NE(sprites, nullptr) << layer;
    // An item of another type is deleted here, since no one else holds it, and the caller gets
    // null.
    if (!sprites) {
      delete item;
      return nullptr;
    }
    // The parameter is handed on here, so after this call the settings are read and the objects
    // made.
    sprites->InitFromFractions(name, "", {0.0f, 0.0f}, {0.1f, 0.1f}, 5, param);
    return std::unique_ptr<hom::HOMItemAnimSprite>(sprites);
  }
  // A recording object of the item, resting at the point.
  RecordingSprite* AddObject(hom::HOMItemAnimSprite& item, const math::Vec2& at, const math::Vec2& size) {
    // The object goes into the item's own list; the pointer returned is for steering and looking,
    // and the tests never delete it.
    auto* object = new RecordingSprite(&item);
    object->Init(at);
    object->size = size;
    item.objects.push_back(object);
    return object;
  }
  static void Run(hom::HOMAnimSpriteObj& object, float seconds, float dt) {
    // The number of steps is rounded, so 0.55 s in steps of 0.05 s gives 11 even if the float
    // division comes out just below.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) object.Update(dt);
  }

  // As a member of the fixture the room outlives the items, which the tests hold in local
  // variables.
  TestRoom room_;
};

TEST_F(AnimSpriteTest, ObjectsStartOneToAWaypointAndNeverMoreThanThereAreWaypoints) {
  // Nine objects are asked for, but the meadow has four waypoints, so four are made.
  Settings("swarm", "Layout = 'meadow', ObjectCount = 9, Image = 'moth', IdlePostcat = '_rest.png'");
  Settings("pair", "Layout = 'meadow', ObjectCount = 2, Image = 'moth.png'");
  // Places are compared exactly, without tolerance: an object must start on the very point of the
  // layout.
  const std::set<std::pair<float, float>> waypoints = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}};
  for (const auto& [layer, count] : {std::pair<std::string, size_t>{"flock[animsprite:swarm]", 4u},
                                     {"flock[animsprite:pair]", 2u}}) {
    auto item = Make(layer);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTypeName(), "animsprite");
    EXPECT_FALSE(item->CountsForRoomBounds());
    ASSERT_EQ(item->objects.size(), count) << layer;
    std::set<std::pair<float, float>> used;
    for (const hom::HOMAnimSpriteObj* object : item->objects) {
      const std::pair<float, float> at(object->position.x, object->position.y);
      EXPECT_TRUE(waypoints.count(at)) << at.first << ", " << at.second;
      EXPECT_EQ(object->target, object->position) << "resting where it started";
      used.insert(at);
    }
    EXPECT_EQ(used.size(), count) << "no waypoint holds two";
    EXPECT_EQ(item->GetKindId(), &item->objects);
  }
  // The seeded generator decides who sits where: the same seed, the same
  // places.
  num::Random::Global().Seed(7);
  // The generator is seeded again right before each item, since making an item draws numbers from
  // it.
  auto first = Make("flock[animsprite:pair]");
  num::Random::Global().Seed(7);
  auto again = Make("flock[animsprite:pair]");
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(first->objects[i]->position, again->objects[i]->position);
  // No ending is set for the idle picture, so the image name stands as it is.
  EXPECT_EQ(static_cast<hom::HOMAnimSprite*>(first->objects[0])->sprite.name, "moth.png");
}

TEST_F(AnimSpriteTest, WhatLeavesTheItemWithoutObjects) {
  Settings("notable", "Layout = 'meadow', ObjectCount = 2");
  Write("anim/wrongname.lua", "other = { Layout = 'meadow', ObjectCount = 2 }");
  Settings("nolayout", "ObjectCount = 2");
  Settings("bare", "Layout = 'bare', ObjectCount = 2");
  Settings("none", "Layout = 'meadow', ObjectCount = 0");
  Settings("missing", "Layout = 'nowhere', ObjectCount = 2");
  // In this order: no settings file, a table under another name, no layout named, a layout without
  // waypoints, a count of zero, and a layout file that does not exist.
  for (const char* name : {"ghost", "wrongname", "nolayout", "bare", "none", "missing"}) {
    auto item = Make(std::string("flock[animsprite:") + name + "]");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->objects.empty()) << name;
    EXPECT_FALSE(item->HitTest({0.1f, 0.2f})) << name;
    // Ticking and drawing must cope with an empty list of objects.
    item->Tick(0.1f);
    item->Draw({0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f);
  }
  // Without a parameter the image name, then the item's name, names the
  // settings.
  Settings("flock", "Layout = 'meadow', ObjectCount = 1");
  EXPECT_EQ(Make("flock[animsprite]")->objects.size(), 1u);
}

TEST_F(AnimSpriteTest, AnObjectFliesAtItsSpeedOnBothAxesByTheWidthAndLandsWithinAStep) {
  Settings("moths", "Layout = 'meadow', MoveSpeed = 60, IdleTime = 2, Image = 'moth', IdlePostcat = '_rest.png', "
                    "MovePostcat = '_fly.png'");
  auto item = Make("flock[animsprite:moths]");
  RecordingSprite* moth = AddObject(*item, {0.1f, 0.2f}, {0.02f, 0.02f});
  // The picture's name is the image followed by the ending for rest: "moth" and "_rest.png".
  EXPECT_EQ(moth->sprite.name, "moth_rest.png");
  moth->idleTimer = 100.0f;  // no new target while the test steers it
  // 60 pixels a second for 0.1 s are 6 pixels, here as a fraction of the screen's width.
  const float step = 60.0f * 0.1f / kW;
  moth->target = {0.6f, 0.2f};
  moth->Update(0.1f);
  EXPECT_NEAR(moth->position.x, 0.1f + step, 1e-6f);
  moth->Update(0.1f);
  EXPECT_NEAR(moth->position.x, 0.1f + 2.0f * step, 1e-6f);
  // Down the screen the step is measured by the width too.
  moth->position = {0.3f, 0.2f};
  moth->target = {0.3f, 0.6f};
  moth->Update(0.1f);
  EXPECT_NEAR(moth->position.y, 0.2f + step, 1e-6f);
  EXPECT_FLOAT_EQ(moth->position.x, 0.3f);

  // Closer than one step: there at once, resting for 0.2 to 2 s.
  moth->target = moth->position + math::Vec2(0.7f * step, 0.0f);
  // The flying picture is set by hand so that the change back on landing can be seen.
  moth->sprite.name = "moth_fly.png";
  moth->Update(0.1f);
  EXPECT_EQ(moth->position, moth->target);
  // The rest begins in the same update, which may already take its 0.1 s off, hence the lower
  // bound of 0.1.
  EXPECT_GE(moth->idleTimer, 0.2f - 0.1f);
  EXPECT_LE(moth->idleTimer, 2.0f);
  EXPECT_EQ(moth->sprite.name, "moth_rest.png") << "landed: the idle picture";
}

TEST_F(AnimSpriteTest, AtTheEndOfARestTheObjectHeadsForAnotherWaypointOrRestsAgain) {
  Settings("moths", "Layout = 'meadow', MoveSpeed = 2000, IdleTime = 1, Image = 'moth', IdlePostcat = '_rest.png', "
                    "MovePostcat = '_fly.png'");
  auto item = Make("flock[animsprite:moths]");
  // Clearing drops the layout along with the objects. SetImage then reads the settings anew and
  // brings a layout back.
  item->ClearObjects();
  ASSERT_EQ(item->layout, nullptr);
  item->SetImage("moths");
  ASSERT_NE(item->layout, nullptr);
  item->ClearObjects();
  // The second clearing removes the objects made from the settings, so the meadow is loaded by
  // hand to give the one test object waypoints to choose from.
  item->layout = new hom::HOMLayout(&room_, false);
  ASSERT_TRUE(item->layout->Load("layouts/meadow.lua"));
  const math::Vec2 size(0.04f, 0.02f);
  RecordingSprite* moth = AddObject(*item, {0.1f, 0.2f}, size);
  std::set<std::pair<float, float>> visited;
  for (int flight = 0; flight < 12; ++flight) {
    // Shorter than the update that follows, so the rest ends in it and a target is picked.
    moth->idleTimer = 0.05f;
    const math::Vec2 from = moth->position;
    moth->Update(0.1f);
    // The candidates are the other waypoints, placed for the object's size.
    EXPECT_GT((moth->target - from).LengthSquared(), std::min(size.x * size.x, size.y * size.y));
    EXPECT_EQ(moth->sprite.name, "moth_fly.png");
    EXPECT_EQ(moth->facingLeft, from.x > moth->target.x);
    // Half the size is added to get from the target back to the waypoint: for a waypoint at x 0.3
    // and a width of 0.04 the target is 0.28, and 0.28 + 0.02 = 0.3.
    visited.insert({moth->target.x + size.x * 0.5f, moth->target.y + size.y * 0.5f});
    // The cap of 200 updates keeps the loop finite should the moth never arrive; the assertion
    // after it then fails.
    for (int i = 0; i < 200 && moth->position != moth->target; ++i) moth->Update(0.01f);
    ASSERT_EQ(moth->position, moth->target);
    EXPECT_EQ(moth->sprite.name, "moth_rest.png");
  }
  EXPECT_GE(visited.size(), 3u) << "the seeded picks spread over the meadow";
  for (const auto& [x, y] : visited) {
    // The waypoints lie at odd tenths. For x = 0.3 this gives 3 mod 2 - 1 = 0, while 0.4 would
    // give 0 - 1, a whole unit off.
    const bool onWaypoint = std::abs(std::fmod(x * 10.0f, 2.0f) - 1.0f) < 1e-3f;
    EXPECT_TRUE(onWaypoint) << x << ", " << y;
  }

  // A lone waypoint: nowhere else to go, so the object rests again where
  // it is, in its idle picture.
  Settings("lonely", "Layout = 'lone', ObjectCount = 3, IdleTime = 0.5, Image = 'moth', IdlePostcat = '_rest.png', "
                     "MovePostcat = '_fly.png'");
  auto lone = Make("flock[animsprite:lonely]");
  // Three objects are asked for, but one waypoint holds only one.
  ASSERT_EQ(lone->objects.size(), 1u);
  hom::HOMAnimSpriteObj* stay = lone->objects[0];
  for (int i = 0; i < 30; ++i) {
    stay->Update(0.1f);
    EXPECT_EQ(stay->position, math::Vec2(0.4f, 0.4f));
    // The timer can run below zero by less than one update of 0.1 s before the next rest starts.
    EXPECT_GT(stay->idleTimer, -0.1f) << "rests again at every idle end";
  }
  EXPECT_EQ(static_cast<hom::HOMAnimSprite*>(stay)->sprite.name, "moth_rest.png");
}

TEST_F(AnimSpriteTest, AvoidingVolumesSkipsWaypointsBehindOne) {
  Settings("shy", "Layout = 'meadow', AvoidVolumes = true");
  auto item = Make("flock[animsprite:shy]");
  item->ClearObjects();
  item->layout = new hom::HOMLayout(&room_, false);
  ASSERT_TRUE(item->layout->Load("layouts/meadow.lua"));
  // The test sets the switch itself, so that the same moth can be tried with it on and off.
  item->settings.AvoidVolumes = true;
  RecordingSprite* moth = AddObject(*item, {0.1f, 0.2f}, {0.02f, 0.02f});
  // The volume stands between x 0.35 and 0.45: only the point at 0.3 lies
  // on this side.
  const math::Vec2 near = hom::AlignToWaypoint(0, {0.3f, 0.4f}, moth->size);
  // The pick is random, so it is repeated. The volume spans the full height, so the straight ways
  // from x 0.1 to 0.5 and 0.7 both cross it.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(item->PickTarget(*moth), near);
  item->settings.AvoidVolumes = false;
  std::set<float> xs;
  for (int i = 0; i < 40; ++i) xs.insert(item->PickTarget(*moth).x);
  // Three places and not four: the waypoint the moth stands on is no candidate.
  EXPECT_EQ(xs.size(), 3u);
}

TEST_F(AnimSpriteTest, TrailsComeOnlyInFlightNeverExceedTheirCountAndFadeLinearly) {
  Settings("glow", "Layout = 'meadow', MoveSpeed = 100, TrailTime = 0.1, TrailDuration = 0.5, "
                   "TrailTransparency = 0.4, TrailCount = 3, IdleTime = 0");
  auto item = Make("flock[animsprite:glow]");
  item->ClearObjects();
  RecordingSprite* fly = AddObject(*item, {0.1f, 0.5f}, {0.02f, 0.02f});
  EXPECT_FLOAT_EQ(fly->trailTimer.start, 0.1f);
  Run(*fly, 1.0f, 0.05f);
  EXPECT_TRUE(fly->trails.empty()) << "resting: no trail";
  // At 100 pixels a second the 40 updates of 0.05 s cover 200 pixels, far less than the way of 0.8
  // of the width, so the object is in flight throughout.
  fly->target = {0.9f, 0.5f};
  size_t most = 0;
  for (int i = 0; i < 40; ++i) {
    fly->Update(0.05f);
    EXPECT_LE(fly->trails.size(), 3u);
    most = std::max(most, fly->trails.size());
  }
  // A copy every 0.1 s that lives 0.5 s would make about five at a time, so it is the count of 3
  // that limits them.
  EXPECT_EQ(most, 3u);
  // With the target at its own place the object rests, and the old copies only run out.
  fly->target = fly->position;
  Run(*fly, 0.55f, 0.05f);
  EXPECT_TRUE(fly->trails.empty()) << "every copy died after its 0.5 s, none came while resting";

  // A copy drawn a quarter and three quarters through its life.
  for (const auto& [remaining, alpha] : {std::pair<float, uint32_t>{0.375f, 76u}, {0.125f, 25u}}) {
    fly->trails.clear();
    hom::HOMAnimSpriteObj::Trail copy;
    copy.position = {0.2f, 0.3f};
    copy.life.start = 0.5f;
    copy.life.remaining = remaining;
    // The copy's time differs from the object's 0.25, so drawing it has to switch the time, and a
    // missing restore would show.
    copy.animTime = 0.75f;
    fly->trails.push_back(copy);
    fly->drawn.clear();
    fly->SetAnimTime(0.25f);
    fly->Draw({0.1f, 0.0f}, 2.0f);
    ASSERT_EQ(fly->drawn.size(), 2u);
    // The alpha is 0.4 of 255, which is 102, times the life left. 0.375 of 0.5 s is three
    // quarters, 76.5, and 0.125 is one quarter, 25.5; both are cut to whole numbers, not rounded.
    EXPECT_EQ(fly->drawn[0].colour >> 24, alpha) << remaining;
    EXPECT_EQ(fly->drawn[0].colour & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_TRUE(fly->drawn[0].additive);
    EXPECT_NEAR(fly->drawn[0].point.x, 0.2f, 1e-6f) << "(0.2 - 0.1) x 2";
    EXPECT_EQ(fly->drawn[1].colour, 0xFFFFFFFFu) << "the object itself, opaque, last";
    EXPECT_FALSE(fly->drawn[1].additive);
    EXPECT_FLOAT_EQ(fly->GetAnimTime(), 0.25f) << "the animation time is put back";
  }
}

TEST_F(AnimSpriteTest, ObjectsFaceTheirWayButATurningObjectIsNeverMirrored) {
  Settings("plain", "Layout = 'meadow'");
  auto item = Make("flock[animsprite:plain]");
  item->ClearObjects();
  RecordingSprite* moth = AddObject(*item, {0.5f, 0.5f}, {0.02f, 0.02f});
  struct Case {
    bool canRotate, reverseFlip, facingLeft, flipped;
  };
  // Without turning, the picture is mirrored when exactly one of reverseFlip and facingLeft is
  // set. With turning it is not mirrored, as the angle shows the direction.
  const Case cases[] = {
      {false, false, false, false}, {false, false, true, true}, {false, true, false, true},
      {false, true, true, false},   {true, false, true, false}, {true, true, false, false},
      {true, true, true, false},
  };
  for (const Case& c : cases) {
    item->settings.CanRotate = c.canRotate;
    item->settings.ReverseFlip = c.reverseFlip;
    moth->facingLeft = c.facingLeft;
    hom::HOMAnimSpriteObj::Trail copy;
    copy.life.Start(1.0f);
    copy.facingLeft = c.facingLeft;
    moth->trails = {copy};
    moth->drawn.clear();
    moth->Draw({0.0f, 0.0f}, 1.0f);
    ASSERT_EQ(moth->drawn.size(), 2u);
    EXPECT_EQ(moth->drawn[1].flipped, c.flipped) << c.canRotate << c.reverseFlip << c.facingLeft;
    EXPECT_EQ(moth->drawn[0].flipped, c.flipped) << "its trail alike";
  }

  // A turning object heads for its target at its turning speed.
  Settings("turning", "Layout = 'meadow', ObjectCount = 1, CanRotate = true, RotateSpeed = 90, IdleTime = 0.1");
  auto turning = Make("flock[animsprite:turning]");
  ASSERT_EQ(turning->objects.size(), 1u);
  hom::HOMAnimSpriteObj* turner = turning->objects[0];
  EXPECT_FLOAT_EQ(turner->heading.speed, 90.0f);
  // Less than the next update, so the turner picks its target there and its heading gets a new
  // goal.
  turner->idleTimer = 0.01f;
  turner->Update(0.02f);
  ASSERT_NE(turner->target, turner->position);
  const float wanted = turner->heading.target;
  EXPECT_FLOAT_EQ(wanted, math::DirectionAngle(turner->position, turner->target));
  // The long rest keeps the object from picking another target, which would change the angle it
  // turns to.
  turner->idleTimer = 100.0f;
  for (int i = 0; i < 250; ++i) turner->Update(0.02f);
  // 250 updates of 0.02 s are 5 s, and 5 x 90 = 450 degrees is more than a full turn, so any
  // starting angle will do.
  EXPECT_NEAR(turner->heading.current, wanted, 1e-3f) << "turned within 5 s at 90 degrees a second";
}

TEST_F(AnimSpriteTest, ClickThruMakesTheItemUnclickableWhereItsObjectsAre) {
  // Four objects on four waypoints fill them all, so one surely stands at 0.3, 0.4 whatever the
  // generator picks.
  Settings("solid", "Layout = 'meadow', ObjectCount = 4");
  Settings("ghosts", "Layout = 'meadow', ObjectCount = 4, ClickThru = true");
  auto solid = Make("flock[animsprite:solid]");
  auto ghosts = Make("flock[animsprite:ghosts]");
  // A layer without a design record starts inactive; these take clicks.
  for (auto* item : {solid.get(), ghosts.get()}) {
    item->Active = true;
    for (hom::HOMAnimSpriteObj* object : item->objects) object->size = {0.04f, 0.04f};
  }
  EXPECT_TRUE(solid->HitTest({0.3f, 0.4f}));
  // The box reaches half the size, 0.02, to each side of the point: 0.319 lies inside and 0.33
  // outside.
  EXPECT_TRUE(solid->HitTest({0.319f, 0.419f}));
  EXPECT_FALSE(solid->HitTest({0.33f, 0.4f}));
  EXPECT_FALSE(ghosts->HitTest({0.3f, 0.4f}));
  solid->SetVisible(false);
  EXPECT_FALSE(solid->HitTest({0.3f, 0.4f})) << "hidden";
  solid->SetVisible(true);
  solid->Active = false;
  EXPECT_FALSE(solid->HitTest({0.3f, 0.4f})) << "inactive";
  hom::HOMItem::HitInactive = true;
  EXPECT_TRUE(solid->HitTest({0.3f, 0.4f})) << "unless inactive items are hit";
  // The flag is static and would otherwise let inactive items be hit in later tests.
  hom::HOMItem::HitInactive = false;
}

TEST_F(AnimSpriteTest, BipedSettingsMakeBoneSpriteObjectsStandingOnTheirWaypoint) {
  bones::BipedAnimSet& set = bones::BipedAnimSet::Instance();
  // The set of animations is shared and outlives the test, so the beetle is added only if it is
  // not there yet.
  if (!set.Find("beetle_idle")) {
    auto* walk = new bones::BipedAnimation;
    walk->name = "beetle_idle";
    walk->frameCount = 1;
    walk->bounds[0] = -27.32f;  // 54.64 px = 0.04 of the width
    walk->bounds[1] = -38.4f;   // 38.4 px = 0.05 of the height
    walk->bounds[2] = 27.32f;
    walk->bounds[3] = 0.0f;
    set.Add(walk->name, walk);
  }
  Settings("beetles", "Layout = 'lone', ObjectCount = 2, Type = 'Biped', Image = 'beetle', IdlePostcat = '_idle'");
  auto item = Make("crawl[animsprite:beetles]");
  ASSERT_EQ(item->objects.size(), 1u);
  auto* beetle = dynamic_cast<hom::HOMAnimBiped*>(item->objects[0]);
  ASSERT_NE(beetle, nullptr) << "\"Biped\" in any case";
  EXPECT_EQ(beetle->biped.GetAnimationName(), "beetle_idle");
  EXPECT_FALSE(beetle->firstAnim);
  EXPECT_NEAR(beetle->size.x, 0.04f, 1e-5f);
  EXPECT_NEAR(beetle->size.y, 0.05f, 1e-5f);
  // The feet stand on the point: the box rises above it.
  item->Active = true;
  // The box runs from 0.38 to 0.42 across and from 0.35 to 0.4 down, so a point at y 0.38 is on
  // the beetle and one at 0.42 is below its feet.
  EXPECT_TRUE(item->HitTest({0.4f, 0.38f}));
  EXPECT_TRUE(item->HitTest({0.419f, 0.4f}));
  EXPECT_FALSE(item->HitTest({0.4f, 0.42f}));
  Settings("moths", "Layout = 'lone', ObjectCount = 1, Type = 'sprite'");
  EXPECT_NE(dynamic_cast<hom::HOMAnimSprite*>(Make("f[animsprite:moths]")->objects[0]), nullptr);
}

TEST_F(AnimSpriteTest, ABehaviourComesByNameAndAnUnknownNameGivesNone) {
  // Registered in small letters but asked for in capitals by the settings: the name is matched in
  // any case.
  hom::HOMAnimSpriteBehaviour::Kinds().Register("test_steer", &SteerBehaviour::Create);
  Settings("steered", "Layout = 'meadow', ObjectCount = 2, Behaviour = 'TEST_STEER'");
  Settings("unknown", "Layout = 'meadow', ObjectCount = 2, Behaviour = 'flee_nobody'");
  auto steered = Make("f[animsprite:steered]");
  auto unknown = Make("f[animsprite:unknown]");
  ASSERT_EQ(steered->objects.size(), 2u);
  ASSERT_EQ(unknown->objects.size(), 2u);
  for (hom::HOMAnimSpriteObj* object : steered->objects) EXPECT_NE(object->behaviour, nullptr);
  // An unknown behaviour costs the object nothing else; both objects are still made.
  for (hom::HOMAnimSpriteObj* object : unknown->objects) EXPECT_EQ(object->behaviour, nullptr);
  // The behaviour moves the object; the item's own step stays out.
  hom::HOMAnimSpriteObj* steeredOne = steered->objects[0];
  const math::Vec2 start = steeredOne->position;
  // The target lies to the right, so a step of the object's own would change x, while the
  // behaviour changes only y.
  steeredOne->target = start + math::Vec2(0.3f, 0.0f);
  steeredOne->idleTimer = 100.0f;
  steeredOne->Update(0.1f);
  EXPECT_FLOAT_EQ(steeredOne->position.x, start.x);
  EXPECT_NEAR(steeredOne->position.y, start.y + 0.1f, 1e-6f);
  // The registry is shared by all tests, so the name is taken out again at the end.
  hom::HOMAnimSpriteBehaviour::Kinds().Remove("test_steer", true);
}

TEST_F(AnimSpriteTest, DepartureAndLandingRippleTheRoomsWater) {
  std::vector<std::pair<math::Vec2, bool>> ripples;
  room_.AddRoomEffect(new WaterEffect(&room_, &ripples));
  Settings("skaters", "Layout = 'meadow', MoveSpeed = 5000, IdleTime = 1, DisturbWater = true");
  auto item = Make("f[animsprite:skaters]");
  item->ClearObjects();
  item->layout = new hom::HOMLayout(&room_, false);
  ASSERT_TRUE(item->layout->Load("layouts/meadow.lua"));
  RecordingSprite* skater = AddObject(*item, {0.1f, 0.2f}, {0.02f, 0.02f});
  skater->idleTimer = 0.01f;
  // At 5000 pixels a second this update covers at most 100 pixels, too few to reach another
  // waypoint, so only the departure can have been noted.
  skater->Update(0.02f);
  ASSERT_EQ(ripples.size(), 1u);
  EXPECT_TRUE(ripples[0].second) << "leaving";
  EXPECT_EQ(ripples[0].first, math::Vec2(0.1f, 0.2f));
  // Stops at the second ripple, or after 50 updates if no landing comes.
  for (int i = 0; i < 50 && ripples.size() < 2; ++i) skater->Update(0.02f);
  ASSERT_EQ(ripples.size(), 2u);
  EXPECT_FALSE(ripples[1].second) << "landing";
  EXPECT_EQ(ripples[1].first, skater->target);
}

}  // namespace

}  // namespace room_test
