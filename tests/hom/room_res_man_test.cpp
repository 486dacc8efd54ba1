// The per-room resource manager: rooms age with every later room load and
// give their resources back once old enough, never while the room cache
// holds them, and never what the room just loaded uses as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/play/room/hom_room_res_man.h"
#include "room_fixture.h"

namespace {

using hom::HOMRoomResMan;
using room_test::RoomTest;

std::vector<std::string>& Released() {
  static std::vector<std::string> released;
  return released;
}
int gIdleReleases = 0;
float gNow = 0.0f;

void RecordRelease(const std::string& name, int32_t kind) {
  Released().push_back(name + "[" + HOMRoomResMan::KindName(kind) + "]");
}
void RecordIdle() { ++gIdleReleases; }
float TestClock() { return gNow; }

// Reports every resource named in its image field (a comma-separated list)
// as it is set up, as the picture kinds do while their room loads.
class ResourceItem : public room_test::TestItem {
 public:
  explicit ResourceItem(hom::HOMRoom* room) : TestItem(room) {}
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width, int32_t height,
            int32_t layer, const std::string& param) override {
    TestItem::Init(name, image, x, y, width, height, layer, param);
    resources_ = image;
    PrecacheResources();
  }
  void AddResources(std::vector<std::string>& list) override {
    size_t start = 0;
    while (start < resources_.size()) {
      const size_t comma = std::min(resources_.find(',', start), resources_.size());
      list.push_back(resources_.substr(start, comma - start));
      start = comma + 1;
    }
  }
  static hom::HOMItem* Create(hom::HOMRoom* room) { return new ResourceItem(room); }

 private:
  std::string resources_;
};

class RoomResManTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMItemRoomCalls::Install(&calls_);
    hom::HOMItemFactory::Instance().Register("res", &ResourceItem::Create);
    Released().clear();
    gIdleReleases = 0;
    gNow = 0.0f;
    HOMRoomResMan::SetReleasers(&RecordRelease, &RecordIdle);
    HOMRoomResMan::SetClock(&TestClock);
    Manager().Clear();
    Manager().SetThreshold(HOMRoomResMan::kDefaultThreshold);
    Manager().SetReleaseInterval(HOMRoomResMan::kDefaultReleaseInterval);
    Manager().ReleaseIdle(true);  // the idle clock starts now
    gIdleReleases = 0;
    // Five rooms: each uses its own picture and the shared frame; E also
    // uses A's lamp.
    std::string table;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      table += std::string("{ Name = '") + name + "', File = 'rooms/" + name + ".lua' },";
      std::string resources = std::string(name) + ".png,frame.png";
      if (std::string(name) == "a") resources += ",lamp.png,fog[BGScene],intro[Video],keeper[character],odd[glitter]";
      if (std::string(name) == "e") resources += ",lamp.png";
      Write(std::string("rooms/") + name + ".lua",
            "Layers = { { Name = 'thing[res]', Image = '" + resources + "', X = 0, Y = 0, Width = 10, Height = 10 } }");
    }
    table += "{ Name = 'loose', File = 'rooms/a.lua', UnmanagedAssets = true },";
    Rooms(table);
  }
  void TearDown() override {
    ReleaseAll();
    Manager().Clear();
    HOMRoomResMan::SetReleasers(nullptr, nullptr);
    HOMRoomResMan::SetClock(nullptr);
    RoomTest::TearDown();
    hom::HOMItemRoomCalls::Uninstall(&calls_);
  }
  static HOMRoomResMan& Manager() { return HOMRoomResMan::Instance(); }

  // Loads a room through the room cache; held stays acquired.
  hom::HOMRoom* Visit(const std::string& name, bool keep = false) {
    hom::HOMRoom* room = hom::HOMRoomCache::Instance().AcquireRoom(nullptr, false);
    EXPECT_TRUE(room->Load(name));
    if (keep) {
      held_.push_back(room);
    } else {
      hom::HOMRoomCache::Instance().ReleaseRoom(room);
    }
    return room;
  }
  void ReleaseAll() {
    for (hom::HOMRoom* room : held_) hom::HOMRoomCache::Instance().ReleaseRoom(room);
    held_.clear();
  }
  std::vector<std::string> ReleasedSorted() {
    std::vector<std::string> out = Released();
    std::sort(out.begin(), out.end());
    return out;
  }

  std::vector<hom::HOMRoom*> held_;
  hom::RoomItemCalls calls_;
};

TEST_F(RoomResManTest, TheFifthLaterRoomReleasesTheFirstButNotWhatItSharesWithIt) {
  for (const char* name : {"a", "b", "c", "d"}) Visit(name);
  EXPECT_TRUE(Released().empty());
  ASSERT_NE(Manager().FindRoom("a"), nullptr);
  EXPECT_EQ(Manager().FindRoom("a")->age, 3);
  EXPECT_EQ(Manager().FindRoom("d")->age, 0);
  Visit("e");
  // A's own resources go, each through its kind's cache; the frame and the
  // lamp that E uses too stay, and so do B to D (ages 3, 2 and 1).
  EXPECT_EQ(ReleasedSorted(), (std::vector<std::string>{"a.png[sprite]", "fog[bgscene]", "intro[video]",
                                                         "keeper[character]", "odd[sprite]"}));
  EXPECT_EQ(Manager().FindRoom("a"), nullptr);
  EXPECT_EQ(Manager().FindRoom("b")->age, 3);
  EXPECT_EQ(Manager().GetRoomCount(), 4);
  // Back in A: a fresh record with its resources, age 0.
  Visit("a");
  ASSERT_NE(Manager().FindRoom("a"), nullptr);
  EXPECT_EQ(Manager().FindRoom("a")->age, 0);
  EXPECT_EQ(Manager().FindRoom("a")->resources.Count(), 7);
  // That load aged B to the threshold: B goes, except the shared frame.
  EXPECT_EQ(Released().back(), "b.png[sprite]");
  EXPECT_EQ(Manager().FindRoom("b"), nullptr);
}

TEST_F(RoomResManTest, ARoomTheCacheStillHoldsIsNeverAgedNorReleased) {
  Visit("a", true);  // kept, as the room below a close-up is
  for (const char* name : {"b", "c", "d", "e", "b", "c", "d", "e"}) Visit(name);
  ASSERT_NE(Manager().FindRoom("a"), nullptr);
  EXPECT_EQ(Manager().FindRoom("a")->age, 0);
  for (const std::string& line : Released()) EXPECT_EQ(line.find("a.png"), std::string::npos) << line;
}

TEST_F(RoomResManTest, FlushRoomReleasesEveryOtherUncachedRoomAndKeepsTheThreshold) {
  Visit("a");
  Visit("b", true);
  Visit("c");
  hom::HOMRoom* d = Visit("d", true);
  ASSERT_EQ(Manager().FindRoom("a")->age, 3);
  Manager().FlushRoom(d);
  // A and C go at once, young as they are; B (cached) and D stay.
  EXPECT_EQ(Manager().FindRoom("a"), nullptr);
  EXPECT_EQ(Manager().FindRoom("c"), nullptr);
  EXPECT_NE(Manager().FindRoom("b"), nullptr);
  EXPECT_NE(Manager().FindRoom("d"), nullptr);
  EXPECT_EQ(Manager().GetThreshold(), 4);
  EXPECT_EQ(std::count(Released().begin(), Released().end(), "a.png[sprite]"), 1);
  EXPECT_EQ(std::count(Released().begin(), Released().end(), "c.png[sprite]"), 1);
  // What D uses stays, the frame they all share too.
  EXPECT_EQ(std::count(Released().begin(), Released().end(), "frame.png[sprite]"), 0);
  EXPECT_EQ(std::count(Released().begin(), Released().end(), "b.png[sprite]"), 0);
  // The next loads age by the threshold again.
  Visit("e");
  EXPECT_NE(Manager().FindRoom("e"), nullptr);
}

TEST_F(RoomResManTest, AnExpiredRoomGoesAtTheNextLoad) {
  hom::HOMRoom* a = Visit("a", true);
  ReleaseAll();  // the minigame's room leaves the cache once won
  Manager().ExpireRoom(a);
  Visit("b");
  EXPECT_EQ(Manager().FindRoom("a"), nullptr);
  EXPECT_EQ(std::count(Released().begin(), Released().end(), "a.png[sprite]"), 1);
}

// A closed minigame's room lets go at once of what no other room recorded;
// a room the cache still holds keeps everything.
TEST_F(RoomResManTest, ARoomReleasedAtOnceKeepsWhatOtherRoomsShare) {
  Visit("e");
  Visit("a", true);
  Manager().ReleaseRoom("a");
  EXPECT_TRUE(Released().empty()) << "still in the room cache";
  ReleaseAll();
  Manager().ReleaseRoom("A");
  EXPECT_EQ(ReleasedSorted(), (std::vector<std::string>{"a.png[sprite]", "fog[bgscene]", "intro[video]",
                                                         "keeper[character]", "odd[sprite]"}));
  ASSERT_NE(Manager().FindRoom("a"), nullptr);
  EXPECT_EQ(Manager().FindRoom("a")->age, HOMRoomResMan::kExpiredAge);
  EXPECT_EQ(Manager().FindRoom("a")->resources.Count(), 0);
  EXPECT_NE(Manager().FindRoom("e"), nullptr);
  Released().clear();
  Manager().ReleaseRoom("a");
  Manager().ReleaseRoom("");
  EXPECT_TRUE(Released().empty()) << "nothing left to release";
  // The next load forgets the expired record.
  Visit("b");
  EXPECT_EQ(Manager().FindRoom("a"), nullptr);
  EXPECT_TRUE(Released().empty());
}

TEST_F(RoomResManTest, IdleResourcesGoAtMostOncePerInterval) {
  gNow = 100.0f;
  Manager().ReleaseIdle(false);
  gNow = 200.0f;
  Manager().ReleaseIdle(false);
  EXPECT_EQ(gIdleReleases, 0);
  gNow = 300.5f;
  Manager().ReleaseIdle(false);
  gNow = 400.0f;
  Manager().ReleaseIdle(false);
  EXPECT_EQ(gIdleReleases, 1);
  Manager().ReleaseIdle(true);
  EXPECT_EQ(gIdleReleases, 2);
  Manager().SetReleaseInterval(0.0f);
  gNow = 10000.0f;
  Manager().ReleaseIdle(false);
  EXPECT_EQ(gIdleReleases, 2);
}

TEST_F(RoomResManTest, KindsAreFoundByNameWithoutCase) {
  const struct {
    const char* name;
    int32_t kind;
  } cases[] = {{"sprite", 0}, {"BGScene", 1}, {"bgscene", 1}, {"Video", 2}, {"CHARACTER", 3}, {"", 0}, {"glitter", 0}};
  for (const auto& c : cases) EXPECT_EQ(HOMRoomResMan::KindFromName(c.name), c.kind) << c.name;
  EXPECT_EQ(HOMRoomResMan::KindName(2), "video");
  EXPECT_EQ(HOMRoomResMan::KindName(7), "sprite");
}

TEST_F(RoomResManTest, UnmanagedRoomsAndTheRoomTestLeaveNoRecords) {
  Visit("loose");
  EXPECT_EQ(Manager().GetRoomCount(), 0);
  hom::RoomTestSwitches::itemResources = true;
  Visit("a");
  hom::RoomTestSwitches::itemResources = false;
  EXPECT_EQ(Manager().GetRoomCount(), 0);
}

}  // namespace

// A close-up lets its room's resources go at the next room load once its
// completion keyword holds, and only then.
TEST_F(RoomResManTest, AClosedCloseUpAgesItsRoomOnceItsKeywordHolds) {
  testing_util::TempDir folder;
  data_test::KeywordStore store(folder.Path());
  Write("infos/minigames.lua",
        "Minigames = { { Name = 'cu', Type = 'closeup', Room = 'a', CompletionKeyword = 'taken' } }");
  hom::MinigameData::Instance()->Load();
  const hom::MinigameInfo* record = hom::MinigameData::Instance()->Find("cu");
  ASSERT_NE(record, nullptr);
  hom::HOMRoom* a = Visit("a", true);
  const auto close = [&] {
    std::unique_ptr<hom::HOMMinigameBase> closeUp(
        hom::HOMMinigameFactory::Instance().Create("closeup", record, a, nullptr));
    ASSERT_NE(closeUp, nullptr);
    closeUp->Start();
    closeUp->Stop();
  };
  close();
  ASSERT_NE(Manager().FindRoom("a"), nullptr);
  EXPECT_EQ(Manager().FindRoom("a")->age, 0) << "the keyword does not hold yet";
  store.Set("taken");
  close();
  EXPECT_EQ(Manager().FindRoom("a")->age, HOMRoomResMan::kExpiredAge);
}
