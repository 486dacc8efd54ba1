// The room transitions: the registry's rules, the pair it makes from a
// record (durations, hold, colour, direction, linking, preparing only the
// out half), the hand-over when the out half is deleted, the speed-up by a
// click, the fade sampled at a quarter and three quarters, and the item
// blackout's intervals in both orders, its colours and its wait for the new
// room.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutscene/video.h"
#include "gameflow/transition.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_room_transition.h"
#include "room_fixture.h"

namespace room_transition_test {

namespace {

using hom::HOMRoomTransition;
using hom::HOMRoomTransitionBlackout;
using hom::HOMRoomTransitionFactory;
using hom::RoomTransitionInfo;

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// A kind that writes down its preparing and its hand-over.
class Probe : public HOMRoomTransition {
 public:
  using HOMRoomTransition::HOMRoomTransition;
  void Prepare() override { Log().push_back("prepare " + roomName); }
  void OnFromCompleted() override {
    Log().push_back("handed over to " + roomName);
    HOMRoomTransition::OnFromCompleted();
  }
};

HOMRoomTransition* MakeProbe(const RoomTransitionInfo& r, const std::string& room, hom::HOMRoomTransitionHost* h) {
  return new Probe(r, room, h);
}

HOMRoomTransition* MakeNothing(const RoomTransitionInfo&, const std::string&, hom::HOMRoomTransitionHost*) {
  return nullptr;
}

class NamedRoom : public room_test::TestRoom {
 public:
  explicit NamedRoom(std::string n) : name(std::move(n)) {}
  const std::string& GetName() const override { return name; }
  std::string name;
};

class Host : public hom::HOMRoomTransitionHost {
 public:
  hom::HOMRoom* GetTransitionRoom() override { return room; }
  hom::HOMRoom* room = nullptr;
};

RoomTransitionInfo Record(const std::string& kind, float duration = -1.0f, float speedUp = -1.0f) {
  RoomTransitionInfo r;
  r.roomFrom = "hall";
  r.roomTo = "study";
  r.name = "hallstudy";
  r.customTransitionName = kind;
  r.duration = duration;
  r.speedUp = speedUp;
  return r;
}

// Ticks in steps of 0.05 s until the half ends; the seconds it took.
float RunToEnd(gameflow::GameTransition& t) {
  float seconds = 0.0f;
  for (int i = 0; i < 10000 && !t.IsFinished(); ++i) {
    t.Tick(0.05f);
    seconds += 0.05f;
  }
  return seconds;
}

class RoomTransitionTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    Log().clear();
    HOMRoomTransitionFactory::Instance().Add("probe", &MakeProbe, nullptr, true);
  }
  // The halves keep a reference to their record, as the game's come from
  // the transition table, so the fixture keeps the record as long as them.
  bool Pair(const RoomTransitionInfo& r) {
    record = r;
    return HOMRoomTransitionFactory::Instance().CreatePair(record, "hall", "study", &host, out, in);
  }
  Host host;
  RoomTransitionInfo record;
  std::unique_ptr<HOMRoomTransition> out, in;
};

}  // namespace

TEST_F(RoomTransitionTest, TheRegistryKeepsANameUnlessToldToReplaceItAndIgnoresAnEmptyOne) {
  HOMRoomTransitionFactory& f = HOMRoomTransitionFactory::Instance();
  const int before = f.Count();
  f.Add("", &MakeProbe, nullptr, true);
  EXPECT_EQ(f.Count(), before);
  f.Add("probe", &MakeNothing, nullptr, false);
  EXPECT_EQ(f.Find("PROBE")->out, &MakeProbe);
  f.Add("probe", &MakeNothing, &MakeProbe, true);
  EXPECT_EQ(f.Find("probe")->out, &MakeNothing);
  EXPECT_EQ(f.Find("probe")->in, &MakeProbe);
  // No out half made: no pair.
  EXPECT_FALSE(Pair(Record("probe")));
  EXPECT_FALSE(out || in);
  for (const char* name : {"fade", "blackout", "blackout_r"}) EXPECT_NE(f.Find(name), nullptr) << name;
  // Unknown kinds make nothing; the in-game state then fades.
  EXPECT_FALSE(Pair(Record("xfade")));
}

TEST_F(RoomTransitionTest, ThePairIsLinkedColouredAndDirectedAndOnlyTheOutHalfIsPrepared) {
  ASSERT_TRUE(Pair(Record("probe")));
  EXPECT_EQ(out->roomName, "hall");
  EXPECT_EQ(in->roomName, "study");
  EXPECT_FALSE(out->reversed);
  EXPECT_TRUE(in->reversed);
  EXPECT_EQ(out->toHalf, in.get());
  EXPECT_EQ(in->fromHalf, out.get());
  EXPECT_EQ(out->Colour(255), 0xFF000000u);
  EXPECT_EQ(in->Colour(255), 0xFF000000u);
  EXPECT_FALSE(out->RunsUnderPopups());
  EXPECT_EQ(Log(), (std::vector<std::string>{"prepare hall"}));
  // Deleting the out half hands over to the in half, once.
  out.reset();
  EXPECT_EQ(Log(), (std::vector<std::string>{"prepare hall", "handed over to study"}));
  EXPECT_EQ(in->fromHalf, nullptr);
  in.reset();
  EXPECT_EQ(Log().size(), 2u);
  // An in half deleted first (a state torn down mid-change) is not handed
  // over to afterwards.
  ASSERT_TRUE(Pair(Record("probe")));
  in.reset();
  out.reset();
  EXPECT_EQ(Log().size(), 3u);
}

TEST_F(RoomTransitionTest, ADurationSetsEachHalfsTimeBeforeItsHold) {
  struct Case {
    float duration;
    float expected;
  };
  const float engine = 0.8f * gameflow::GameTransition::GetBaseTime();
  for (const Case& c : {Case{2.5f, 2.5f}, Case{-1.0f, engine}, Case{0.0f, engine}}) {
    ASSERT_TRUE(Pair(Record("fade", c.duration)));
    for (HOMRoomTransition* t : {out.get(), in.get()}) {
      EXPECT_FLOAT_EQ(t->phase.start, c.expected) << c.duration;
      EXPECT_FLOAT_EQ(t->hold.start, 0.1f);
    }
    // The half runs its time and then the 0.1 s hold.
    const float took = RunToEnd(*out);
    EXPECT_GT(took, c.expected + 0.1f - 0.001f) << c.duration;
    EXPECT_LT(took, c.expected + 0.1f + 0.11f) << c.duration;
    out.reset();
    in.reset();
  }
}

TEST_F(RoomTransitionTest, AClickSpeedsAHalfUpOnceBySpeedUpAndOnlyBlocksAtOneOrLess) {
  struct Case {
    float speedUp;
    bool enabled;
    float speed;
  };
  for (const Case& c : {Case{3.0f, true, 3.0f}, Case{1.0f, true, 1.0f}, Case{-1.0f, false, 1.0f}}) {
    ASSERT_TRUE(Pair(Record("fade", 2.0f, c.speedUp)));
    EXPECT_EQ(out->IsEnabled(), c.enabled) << c.speedUp;
    EXPECT_FALSE(in->IsEnabled());
    out.reset();
    EXPECT_EQ(in->IsEnabled(), c.enabled) << c.speedUp;
    in->Tick(0.5f);
    in->SpeedUp();
    EXPECT_FLOAT_EQ(in->speed, c.speed) << c.speedUp;
    EXPECT_FALSE(in->IsEnabled());
    // The rest of the half (1.5 s and the hold) runs that many times faster.
    const float took = RunToEnd(*in);
    EXPECT_NEAR(took, 1.6f / c.speed, 0.06f) << c.speedUp;
    in.reset();
  }
  // A second click has no further effect.
  ASSERT_TRUE(Pair(Record("fade", 2.0f, 3.0f)));
  out->SpeedUp();
  out->speed = 1.5f;
  out->SpeedUp();
  EXPECT_FLOAT_EQ(out->speed, 1.5f);
}

TEST_F(RoomTransitionTest, TheFadeDarkensTheOldRoomAndLiftsOffTheNewOne) {
  ASSERT_TRUE(Pair(Record("fade", 2.0f)));
  EXPECT_TRUE(out->DrawsScene());
  EXPECT_TRUE(out->KeepsStateRunning());
  out->Tick(0.5f);
  EXPECT_NEAR(out->GetProgress(), 0.25f, 1e-4f);
  out->Tick(1.0f);
  EXPECT_NEAR(out->GetProgress(), 0.75f, 1e-4f);
  out.reset();
  in->Tick(0.5f);
  EXPECT_NEAR(in->GetProgress(), 0.75f, 1e-4f);
  in->Tick(1.0f);
  EXPECT_NEAR(in->GetProgress(), 0.25f, 1e-4f);
}

TEST_F(RoomTransitionTest, BlackoutIntervalsFollowTheItemsInBothOrders) {
  NamedRoom room("hall");
  host.room = &room;
  AddItem(room, "a", 1);
  AddItem(room, "b", 2);
  AddItem(room, "hidden", 3)->Visible = false;
  AddItem(room, "c", 4);
  AddItem(room, "d", 5);
  struct Case {
    const char* kind;
    std::vector<std::pair<float, float>> intervals;
  };
  const std::vector<Case> cases = {
      {"blackout", {{0.0f, 0.25f}, {0.25f, 0.5f}, {0.5f, 0.75f}, {0.75f, 1.0f}}},
      {"blackout_r", {{1.0f, 0.75f}, {0.75f, 0.5f}, {0.5f, 0.25f}, {0.25f, 0.0f}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Pair(Record(c.kind)));
    auto* b = dynamic_cast<HOMRoomTransitionBlackout*>(out.get());
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->DrawsScene());
    EXPECT_FALSE(b->KeepsStateRunning());
    EXPECT_FALSE(b->EngineSwitch());
    ASSERT_EQ(b->GetEntries().size(), c.intervals.size()) << c.kind;
    for (size_t i = 0; i < c.intervals.size(); ++i) {
      EXPECT_FLOAT_EQ(b->GetEntries()[i].start, c.intervals[i].first) << c.kind << " " << i;
      EXPECT_FLOAT_EQ(b->GetEntries()[i].end, c.intervals[i].second) << c.kind << " " << i;
    }
    // The in half is not prepared: it collects only after the hand-over.
    EXPECT_TRUE(dynamic_cast<HOMRoomTransitionBlackout*>(in.get())->GetEntries().empty());
    out.reset();
    in.reset();
  }
}

TEST_F(RoomTransitionTest, ASingleItemDarkensOverTheWholeHalfAndTheScreenGoesBlackInTheLastTenth) {
  NamedRoom room("hall");
  host.room = &room;
  AddItem(room, "only", 1);
  ASSERT_TRUE(Pair(Record("blackout")));
  auto* b = dynamic_cast<HOMRoomTransitionBlackout*>(out.get());
  ASSERT_EQ(b->GetEntries().size(), 1u);
  const HOMRoomTransitionBlackout::Entry& e = b->GetEntries()[0];
  EXPECT_FLOAT_EQ(e.start, 0.0f);
  EXPECT_FLOAT_EQ(e.end, 1.0f);
  const math::Vec4 c{0.8f, 0.4f, 1.0f, 0.5f};
  struct Sample {
    float p;
    float factor;
  };
  for (const Sample& s : {Sample{0.25f, 0.75f}, Sample{0.75f, 0.25f}}) {
    const math::Vec4 got = HOMRoomTransitionBlackout::ItemColour(c, e, s.p);
    EXPECT_NEAR(got.x, c.x * s.factor, 1e-5f) << s.p;
    EXPECT_NEAR(got.y, c.y * s.factor, 1e-5f) << s.p;
    EXPECT_NEAR(got.z, c.z * s.factor, 1e-5f) << s.p;
    EXPECT_FLOAT_EQ(got.w, c.w) << s.p;
  }
  // Reversed intervals switch instead of fading: lit before start, black after.
  const HOMRoomTransitionBlackout::Entry r{nullptr, 0.75f, 0.5f};
  EXPECT_FLOAT_EQ(HOMRoomTransitionBlackout::ItemColour(c, r, 0.25f).x, c.x);
  EXPECT_FLOAT_EQ(HOMRoomTransitionBlackout::ItemColour(c, r, 0.8f).x, 0.0f);
  EXPECT_FLOAT_EQ(HOMRoomTransitionBlackout::CoverAlpha(0.25f), 0.0f);
  EXPECT_FLOAT_EQ(HOMRoomTransitionBlackout::CoverAlpha(0.75f), 0.0f);
  EXPECT_NEAR(HOMRoomTransitionBlackout::CoverAlpha(0.925f), 0.25f, 1e-4f);
  EXPECT_NEAR(HOMRoomTransitionBlackout::CoverAlpha(0.975f), 0.75f, 1e-4f);
}

TEST_F(RoomTransitionTest, TheBlackoutsInHalfWaitsForTheNewRoom) {
  NamedRoom hall("hall"), study("study");
  host.room = &hall;
  AddItem(hall, "lamp", 1);
  AddItem(study, "desk", 1);
  AddItem(study, "book", 2);
  ASSERT_TRUE(Pair(Record("blackout", 1.0f)));
  out.reset();
  auto* b = dynamic_cast<HOMRoomTransitionBlackout*>(in.get());
  EXPECT_TRUE(b->IsWaitingForRoom());
  b->Tick(0.01f);
  EXPECT_TRUE(b->GetEntries().empty());
  EXPECT_TRUE(b->IsWaitingForRoom());
  host.room = &study;
  b->Tick(0.01f);
  EXPECT_FALSE(b->IsWaitingForRoom());
  ASSERT_EQ(b->GetEntries().size(), 2u);
  EXPECT_EQ(b->GetEntries()[0].item->Name, "desk");
}

TEST_F(RoomTransitionTest, ABlackoutsSceneLongerThanItsHalfStretchesIt) {
  // 120 frames at 30 a second: 4 s; the out half takes "_from", the in
  // half "_to" and, when that is missing, the plain name.
  const std::string scene = R"(
VideoSettings = { NativeWidth = 1366, NativeHeight = 768, CanSkip = true }
VideoObjects = {
  { Type = "sprite", Name = "cloud", ID = 0, Vis = "sprite", VisImage = "img/none.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.5 } }, { Frame = 119, Pos = { 0.6, 0.5 } } } },
}
)";
  Write("cutscenes/storm_from.lua", scene);
  Write("cutscenes/storm.lua", scene);
  NamedRoom hall("hall"), study("study");
  host.room = &hall;
  AddItem(hall, "lamp", 1);
  AddItem(study, "desk", 1);
  RoomTransitionInfo r = Record("blackout", 2.0f);
  r.intermediateSprite = "storm";
  ASSERT_TRUE(Pair(r));
  auto* o = dynamic_cast<HOMRoomTransitionBlackout*>(out.get());
  ASSERT_NE(o->GetScene(), nullptr);
  EXPECT_NE(o->GetScene()->path.find("storm_from"), std::string::npos) << o->GetScene()->path;
  EXPECT_FALSE(o->GetScene()->canSkip);
  EXPECT_NEAR(o->phase.start, 4.0f, 0.01f);
  EXPECT_NEAR(o->phase.remaining, 4.0f, 0.01f);
  auto* i = dynamic_cast<HOMRoomTransitionBlackout*>(in.get());
  EXPECT_FLOAT_EQ(i->phase.start, 2.0f) << "the in half waits for its room before its scene";
  out.reset();
  host.room = &study;
  i->Tick(0.0f);
  ASSERT_NE(i->GetScene(), nullptr);
  EXPECT_EQ(i->GetScene()->path.find("storm_to"), std::string::npos);
  EXPECT_NEAR(i->phase.start, 4.0f, 0.01f);

  // A scene shorter than the half leaves it as it is.
  RoomTransitionInfo shortRecord = Record("blackout", 5.0f);
  shortRecord.intermediateSprite = "storm";
  host.room = &hall;
  ASSERT_TRUE(Pair(shortRecord));
  EXPECT_FLOAT_EQ(out->phase.start, 5.0f);
}

}  // namespace room_transition_test
