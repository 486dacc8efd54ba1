// The map screen: the areas' states and the items that show them, task
// progress, the name of the area under the pointer, entering an area, the
// back button and the view reset when a map loads; the preview the map
// drives and the mark on a newly opened area.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/map_data.h"
#include "hom/play/item/hom_item_animation.h"
#include "hom/state/hom_map_state.h"
#include "hom/play/item/hom_item_registry.h"
#include "room_fixture.h"
#include "ui/ui_widget.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

class LevelItem : public TestItem, public hom::HOMLevelItem {
 public:
  using TestItem::TestItem;
  std::string GetTypeName() const override { return "indicator"; }
  void SetLevel(float value, bool) override { level = value; }
  static hom::HOMItem* Create(hom::HOMRoom* room) { return new LevelItem(room); }
  float level = -1.0f;
};

class TestMapState : public hom::HOMMapState {
 public:
  TestMapState() : HOMMapState(nullptr, "") {}
  ~TestMapState() override { UnloadRoom(); }
  void GoToRoom(const std::string& room) override { Journal().push_back("go " + room); }
  bool IsAreaAvailable(hom::MapAreaInfo* area) override { return area->name != "cellar"; }
  bool IsAreaNew(hom::MapAreaInfo* area) override {
    return std::find(newAreas.begin(), newAreas.end(), area->name) != newAreas.end();
  }
  math::Vec2 GetPointerPosition() override { return pointer; }
  // The map tasks' answers, per area: -1 and no open task unless given.
  float GetProgress(const hom::MapAreaInfo* area) override {
    auto found = progress.find(area->name);
    return found == progress.end() ? -1.0f : found->second;
  }
  bool HasOpenTask(const hom::MapAreaInfo* area) override {
    return std::find(openTasks.begin(), openTasks.end(), area->name) != openTasks.end();
  }
  math::Vec2 pointer;
  std::vector<std::string> newAreas;
  std::map<std::string, float> progress;
  std::vector<std::string> openTasks;
};

// A preview that writes down what the map asks of it.
class TestPreview : public hom::HOMMapPreview {
 public:
  using HOMMapPreview::HOMMapPreview;
  ~TestPreview() override { Journal().push_back("preview deleted"); }
  void Refresh() override { Journal().push_back("preview " + std::string(GetArea() ? GetArea()->name : "-")); }
  void Tick(float) override { Journal().push_back("preview tick"); }
  void Detach() override { Journal().push_back("preview detach"); }
  void OnAreaEntered(hom::MapAreaInfo* area) override { Journal().push_back("preview entered " + area->name); }
  bool IsBusy() override { return busy; }
  bool busy = false;
};

// A room that writes down the effects played on its items.
class EffectRoom : public TestRoom {
 public:
  hom::HOMItem* CreateItemEffect(const std::string& name, hom::HOMItem* item, hom::HOMItem*, int32_t) override {
    Journal().push_back("effect " + name + " on " + item->Name);
    return nullptr;
  }
};

class MapTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMItemFactory::Instance().Register("levelbar", &LevelItem::Create);
    Rooms(R"({ Name = "hall", File = "rooms/hall.lua" }, { Name = "study", File = "rooms/study.lua" },
             { Name = "garden", File = "rooms/garden.lua" }, { Name = "map", File = "rooms/map.lua" },
             { Name = "big_map", File = "rooms/big_map.lua" })");
    Write("rooms/map.lua", R"(Info = { Width = 1366, Height = 768 }
    Layers = {
      { Name = "ground[test]", X = 0, Y = 0, Width = 1366, Height = 768, LayerID = 100 },
      { Name = "m_hall[test]", X = 100, Y = 100, Width = 200, Height = 200, LayerID = 50 },
      { Name = "m_hall_here[test]", X = 100, Y = 100, Width = 200, Height = 200, LayerID = 49 },
      { Name = "m_study[test]", X = 500, Y = 100, Width = 200, Height = 200, LayerID = 50 },
      { Name = "m_study_here[test]", X = 500, Y = 100, Width = 200, Height = 200, LayerID = 49 },
      { Name = "m_study_locked[test]", X = 500, Y = 100, Width = 200, Height = 200, LayerID = 48 },
      { Name = "m_study_tasks[test]", X = 500, Y = 320, Width = 20, Height = 20, LayerID = 40 },
      { Name = "m_study_bar[levelbar]", X = 530, Y = 320, Width = 100, Height = 20, LayerID = 40 },
      { Name = "m_garden[test]", X = 900, Y = 100, Width = 200, Height = 200, LayerID = 50 },
      { Name = "m_garden_locked[test]", X = 900, Y = 100, Width = 200, Height = 200, LayerID = 48 },
      { Name = "m_garden_tasks[test]", X = 900, Y = 320, Width = 20, Height = 20, LayerID = 40 },
      { Name = "m_garden_bar[levelbar]", X = 930, Y = 320, Width = 100, Height = 20, LayerID = 40 },
      { Name = "m_cellar[test]", X = 100, Y = 500, Width = 100, Height = 100, LayerID = 50 },
      { Name = "m_cellar_locked[test]", X = 100, Y = 500, Width = 100, Height = 100, LayerID = 48 },
      { Name = "m_cellar_tasks[test]", X = 100, Y = 620, Width = 20, Height = 20, LayerID = 40 },
      { Name = "m_label[test]", X = 0, Y = 700, Width = 100, Height = 20, LayerID = 40 },
    })");
    Write("rooms/big_map.lua", R"(Info = { Width = 1366, Height = 768 }
    Layers = {
      { Name = "wide[test]", X = 0, Y = 0, Width = 2732, Height = 1152, LayerID = 100 } })");
    Write("infos/maps.lua", R"(Maps = { { Name = "cottage", Room = "map" }, { Name = "world", Room = "big_map" } })");
    Write("infos/maparea.lua", R"(MapArea = {
      { Name = "hall", Map = "cottage", Item = "m_hall", ItemCurrent = "m_hall_here", StartRoom = "hall",
        ActiveText = "The hall" },
      { Name = "study", Map = "cottage", Item = "m_study", ItemCurrent = "m_study_here",
        ItemLocked = "m_study_locked", ItemTasks = "m_study_tasks", ItemProgress = "m_study_bar",
        StartRoom = "study" },
      { Name = "garden", Map = "cottage", Unlock = "never_set", Item = "m_garden", ItemLocked = "m_garden_locked",
        ItemTasks = "m_garden_tasks", ItemProgress = "m_garden_bar", StartRoom = "garden",
        LockedText = "Not yet" },
      { Name = "cellar", Map = "cottage", Item = "m_cellar", ItemLocked = "m_cellar_locked", ItemText = "m_label",
        ItemTasks = "m_cellar_tasks", StartRoom = "" },
    })");
    hom::DestroyDesignTables();
    hom::RoomData::Instance()->Load();
  }
  void TearDown() override {
    state_.reset();
    HOMInteractionManager::Instance().ResetLocks();
    RoomTest::TearDown();
  }
  bool Shown(const char* name) { return state_->GetRoom()->FindItem(name)->Visible; }
  const hom::MapAreaRecord& Area(const char* name) {
    for (const hom::MapAreaRecord& r : state_->areas)
      if (r.area->name == name) return r;
    ADD_FAILURE() << name;
    return state_->areas.front();
  }
  std::unique_ptr<TestMapState> state_ = std::make_unique<TestMapState>();
};

TEST_F(MapTest, AreasShowTheItemsOfTheirStateAndTheirProgress) {
  LogCapture log;
  state_->progress = {{"study", 0.0f}};
  state_->openTasks = {"study", "garden", "cellar"};
  ASSERT_TRUE(state_->ChangeRoom("cottage"));
  ASSERT_EQ(state_->areas.size(), 4u);
  // The hall, the first room of the table, is where the player is.
  EXPECT_EQ(Area("hall").state, hom::MapAreaRecord::kCurrent);
  EXPECT_FALSE(Shown("m_hall"));
  EXPECT_TRUE(Shown("m_hall_here"));
  // The study is open: its main item, tasks open, 0 of 4 done.
  EXPECT_EQ(Area("study").state, hom::MapAreaRecord::kOpen);
  EXPECT_TRUE(Shown("m_study"));
  EXPECT_FALSE(Shown("m_study_here"));
  EXPECT_FALSE(Shown("m_study_locked"));
  EXPECT_TRUE(Shown("m_study_tasks"));
  EXPECT_TRUE(Shown("m_study_bar"));
  EXPECT_FLOAT_EQ(static_cast<LevelItem*>(state_->GetRoom()->FindItem("m_study_bar"))->level, 0.0f);
  // The garden's Unlock fails although the game makes it available: locked,
  // only its locked item; a progress item without tasks would be hidden too.
  EXPECT_EQ(Area("garden").state, hom::MapAreaRecord::kLocked);
  EXPECT_FALSE(Shown("m_garden"));
  EXPECT_TRUE(Shown("m_garden_locked"));
  EXPECT_FALSE(Shown("m_garden_tasks"));
  EXPECT_FALSE(Shown("m_garden_bar"));
  // The game refuses the cellar; its text item is of the wrong kind. Its
  // task is open, but a locked area shows no task seal.
  EXPECT_EQ(Area("cellar").state, hom::MapAreaRecord::kLocked);
  EXPECT_TRUE(state_->HasOpenTask(Area("cellar").area));
  EXPECT_TRUE(Shown("m_cellar_locked"));
  EXPECT_FALSE(Shown("m_cellar_tasks"));
  EXPECT_EQ(Area("cellar").text, nullptr);
  EXPECT_TRUE(log.Contains("Error!! Map item m_label is not a valid text item!!"));
  EXPECT_TRUE(state_->IsAreaLocked(Area("garden").area));
  EXPECT_EQ(state_->FindAreaIndexByItem(state_->GetRoom()->FindItem("m_study_tasks")), 1);
}

TEST_F(MapTest, ANewAreaIsMarkedOnThePictureThatShowsIt) {
  struct Policy : hom::HOMSysOpt {
    hom::HOMRoom* NewRoom() override { return new EffectRoom; }
  } policy;
  // The open study shows its main picture; the hall, where the player is,
  // only its current one; the locked garden shows nothing to mark.
  state_->newAreas = {"study", "hall", "garden"};
  ASSERT_TRUE(state_->ChangeRoom("cottage"));
  EXPECT_EQ(Lines("effect"),
            (std::vector<std::string>{"effect vfx_newarea on m_hall_here", "effect vfx_newarea on m_study"}));
  Journal().clear();
  state_->newAreas.clear();
  state_->Refresh(true);
  EXPECT_EQ(Lines("effect"), std::vector<std::string>{});
  state_.reset();
}

TEST_F(MapTest, ThePreviewFollowsThePointerAndKeepsTheMapBusy) {
  ASSERT_TRUE(state_->ChangeRoom("cottage"));
  state_->preview = new TestPreview(state_.get());
  Journal().clear();
  // Each refresh starts the preview empty and ends with the preview's own.
  state_->Refresh(false);
  EXPECT_EQ(Lines("preview"), (std::vector<std::string>{"preview -", "preview -"}));
  Journal().clear();
  state_->pointer = {400.0f / 1366.0f + 0.2f, 200.0f / 768.0f};  // on the study
  state_->TickContent(0.1f, false);
  state_->TickContent(0.1f, false);
  state_->pointer = {0.5f, 0.95f};  // bare map ground
  state_->TickContent(0.1f, false);
  EXPECT_EQ(Lines("preview"), (std::vector<std::string>{"preview tick", "preview study", "preview tick", "preview tick",
                                                         "preview -"}));
  EXPECT_EQ(state_->preview->GetPreviousArea(), Area("study").area);
  // While it is busy the pointer is not followed and back does nothing.
  auto* preview = static_cast<TestPreview*>(state_->preview);
  preview->busy = true;
  Journal().clear();
  state_->pointer = {400.0f / 1366.0f + 0.2f, 200.0f / 768.0f};
  state_->TickContent(0.1f, false);
  EXPECT_EQ(state_->hoverIndex, -1);
  EXPECT_TRUE(state_->IsTransitionBusy());
  preview->busy = false;
  state_->EnterArea(Area("study").area, nullptr);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"preview tick", "preview entered study", "go study"}));
  Journal().clear();
  state_.reset();
  EXPECT_EQ(Lines("preview"), (std::vector<std::string>{"preview detach", "preview deleted"}));
}

TEST_F(MapTest, TheProgressItemShowsTheAreasProgressAndTheTasksItemItsOpenWork) {
  state_->progress = {{"study", 0.75f}};
  ASSERT_TRUE(state_->ChangeRoom("cottage"));
  EXPECT_FLOAT_EQ(static_cast<LevelItem*>(state_->GetRoom()->FindItem("m_study_bar"))->level, 0.75f);
  EXPECT_TRUE(Shown("m_study_bar"));
  EXPECT_FALSE(Shown("m_study_tasks")) << "no open task";
  // Nothing counts: the level item goes; the open task shows.
  state_->progress.clear();
  state_->openTasks = {"study"};
  state_->Refresh(false);
  EXPECT_FALSE(Shown("m_study_bar"));
  EXPECT_TRUE(Shown("m_study_tasks"));
}

TEST_F(MapTest, ThePointerNamesTheAreaAndAClickedAreaIsEntered) {
  ASSERT_TRUE(state_->ChangeRoom("cottage"));
  ui::UIWidget text;
  state_->locationText = &text;
  state_->pointer = {400.0f / 1366.0f + 0.2f, 200.0f / 768.0f};  // on the study
  state_->UpdateHover(state_->pointer, false);
  EXPECT_EQ(state_->hoverIndex, 1);
  state_->pointer = {100.0f / 1366.0f + 0.05f, 200.0f / 768.0f};  // on the hall
  state_->OnRoomMouseDown();
  EXPECT_EQ(text.GetText(), "The hall");
  state_->pointer = {950.0f / 1366.0f, 200.0f / 768.0f};  // on the locked garden
  state_->OnRoomMouseDown();
  EXPECT_EQ(text.GetText(), "Not yet");
  state_->pointer = {0.5f, 0.95f};  // bare map ground
  state_->OnRoomMouseDown();
  EXPECT_EQ(state_->hoverIndex, -1);
  EXPECT_EQ(text.GetText(), "");
  state_->locationText = nullptr;

  state_->EnterArea(Area("study").area, Area("study").main);
  // The map zooms into the study's place for 0.33 s first.
  EXPECT_TRUE(Lines("go").empty());
  EXPECT_TRUE(state_->IsMapBusy());
  ASSERT_NE(state_->GetMapFX(), nullptr);
  state_->TickContent(0.2f, false);
  EXPECT_TRUE(Lines("go").empty());
  EXPECT_GT(state_->GetRoom()->zoom, 1.0f) << "on its way in";
  state_->TickContent(0.2f, false);
  EXPECT_FLOAT_EQ(state_->GetRoom()->zoom, state_->GetAreaZoom());
  EXPECT_FALSE(state_->IsMapBusy());
  EXPECT_EQ(Lines("go"), (std::vector<std::string>{"go study"}));
  LogCapture log;
  state_->EnterArea(Area("cellar").area, nullptr);
  EXPECT_TRUE(log.Contains("Cannot start area cellar, StartRoom is empty!!"));
  EXPECT_EQ(Lines("go").size(), 1u);
}

// Back leads to the room the player left for the map: the profile's current
// room, else its previous one; with neither it stays on the map.
TEST_F(MapTest, TheBackButtonLeadsToTheRoomThePlayerLeftForTheMap) {
  ASSERT_TRUE(state_->ChangeRoom("cottage"));
  hom::HOMProfileData& profiles = hom::HOMProfileData::Instance();
  profiles.DeleteAll();
  profiles.AddProfile(new hom::ProfileInfo("player"), 0);
  profiles.SelectProfile(0);
  hom::ProfileInfo* profile = profiles.GetCurrent();
  ASSERT_NE(profile, nullptr);
  ASSERT_NE(profile->GetActive(), nullptr);
  struct Case {
    const char* previous;
    const char* current;
    std::vector<std::string> went;
  };
  const Case cases[] = {
      {"hall", "study", {"go study"}},
      {"garden", "", {"go garden"}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    Journal().clear();
    state_->leaving = false;
    profile->GetActive()->previousRoom = c.previous;
    profile->GetActive()->currentRoom = c.current;
    state_->OnBack();
    EXPECT_EQ(Lines("go"), c.went) << c.previous << " / " << c.current;
    EXPECT_EQ(state_->leaving, !c.went.empty());
  }
  profiles.DeleteAll();
}

TEST_F(MapTest, LoadingAMapResetsTheViewAndUnknownMapsAreRefused) {
  LogCapture log;
  EXPECT_FALSE(state_->ChangeRoom("atlantis"));
  EXPECT_TRUE(log.Contains("Warning: Could not load map atlantis !!"));
  ASSERT_TRUE(state_->ChangeRoom("world"));
  // A map twice the screen wide and one and a half high.
  hom::HOMItem* wide = state_->GetRoom()->FindItem("wide");
  wide->Position = wide->HomePosition = {0.0f, 0.0f};
  wide->Size = wide->HomeSize = {2.0f, 1.5f};
  state_->GetRoom()->ComputeBounds();
  state_->GetRoom()->position = {0.0f, 0.0f};
  ASSERT_TRUE(state_->ChangeRoom("world"));
  math::Vec2 min, max;
  state_->GetRoom()->GetScrollBounds(min, max);
  EXPECT_FLOAT_EQ(max.x, 2.0f);
  EXPECT_FLOAT_EQ(max.y, 1.5f);
  EXPECT_FLOAT_EQ(state_->GetRoom()->position.x, 0.5f);
  EXPECT_FLOAT_EQ(state_->GetRoom()->position.y, 0.25f);
  EXPECT_FLOAT_EQ(state_->GetRoom()->zoom, 1.0f);
}

}  // namespace

}  // namespace room_test
