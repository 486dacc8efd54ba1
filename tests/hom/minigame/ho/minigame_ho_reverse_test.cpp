// Reverse hidden-object lists ("ho_reverse", "ho_reverse_uiset"): objects
// start hidden and are put back by picking them and clicking their place,
// on one fixture room whose tables are Lua text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/screen_metrics.h"
#include "hom/data_fixture.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/ho/hom_minigame_ho_reverse.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using minigame_base_test::MinigameTest;

// Three books on the shelf, each 0.1 wide and tall, well apart (the red
// one's icon drawn 50 px right of the cursor); a vase that is no part of
// the list.
class HOReverseTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    input::Mouse::Instance().ResetState();
    ui_ = std::make_unique<minigame_base_test::TestUI>(&room);
    Items(
        "{ Name = 'book_red', IsVisible = true, IsActive = true, IconOffsetX = 50 },"
        " { Name = 'book_blue', IsVisible = true, IsActive = true },"
        " { Name = 'book_green', IsVisible = true, IsActive = true }, { Name = 'vase', IsVisible = true }");
    Item("book_red", 1, {0.1f, 0.1f}, {0.1f, 0.1f});
    Item("book_blue", 1, {0.4f, 0.1f}, {0.1f, 0.1f});
    Item("book_green", 1, {0.7f, 0.1f}, {0.1f, 0.1f});
    Item("vase", 1, {0.4f, 0.6f}, {0.1f, 0.1f});
  }
  void TearDown() override {
    hom::HOMDragItem::Destroy();
    input::Mouse::Instance().ResetState();
    MinigameTest::TearDown();
  }
  std::unique_ptr<hom::HOMMinigameHOReverse> Make(const std::string& kind, const std::string& options = "") {
    Write(
        "infos/itemlist.lua",
        "ItemList = { { Name = 'l', Item = 'book_red', IsStatic = true },"
        " { Name = 'l', Item = 'book_blue', IsStatic = true }, { Name = 'l', Item = 'book_green', IsStatic = true } }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'tidy', Type = '" + kind + "', ItemList = 'l', ItemC = 3, Parameters = '" + options + "' }");
    auto* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("tidy"), &room, nullptr);
    auto list = std::unique_ptr<hom::HOMMinigameHOReverse>(dynamic_cast<hom::HOMMinigameHOReverse*>(made));
    if (!list) delete made;
    if (list) list->SetUI(ui_.get());
    return list;
  }
  // A click on empty space at the point.
  static void ClickAt(hom::HOMMinigameHOReverse& list, math::Vec2 point) {
    input::Mouse::Instance().OnMove(point);
    list.OnEmptyClick();
  }
  bool Shown(const std::string& name) {
    hom::HOMItem* item = room.FindItem(name);
    return item->IsVisible() && !item->Deleted;
  }
  bool Found(const hom::HOMMinigameHO& list, const std::string& name) {
    for (const auto& entry : list.items)
      if (entry->item && entry->item->Name == name) return entry->found;
    return false;
  }
  std::unique_ptr<minigame_base_test::TestUI> ui_;
};

TEST_F(HOReverseTest, ListedObjectsStartHiddenAndAClickOnTheirPlacePutsThePickedOneBack) {
  auto list = Make("ho_reverse");
  ASSERT_NE(list, nullptr);
  list->Start();
  for (const char* name : {"book_red", "book_blue", "book_green"}) EXPECT_FALSE(Shown(name)) << name;
  EXPECT_TRUE(Shown("vase")) << "not in the list";
  EXPECT_EQ(list->OnExternalEntry("book_blue", nullptr), 1);
  EXPECT_EQ(list->current, room.FindItem("book_blue")->Info);
  ClickAt(*list, {0.15f, 0.15f});
  EXPECT_FALSE(Found(*list, "book_red")) << "only the picked record is placed";
  EXPECT_FALSE(Shown("book_red"));
  ClickAt(*list, {0.45f, 0.15f});
  EXPECT_TRUE(Found(*list, "book_blue"));
  EXPECT_TRUE(Shown("book_blue")) << "placed: shown where it belongs";
  EXPECT_FALSE(room.FindItem("book_blue")->Active) << "a placed object takes no more clicks";
  EXPECT_EQ(list->current, nullptr) << "the placed record is let go";
  list->Stop();
}

TEST_F(HOReverseTest, WithTheObjectsOwnPictureAClickWithinTenPixelsOfItsCornerPlacesIt) {
  util::ScreenMetrics::Instance().Update(1000, 500);
  struct Case {
    math::Vec2 point;
    bool placed;
  };
  // The place's corner is (0.7, 0.1): (700, 50) in pixels; the picture is
  // drawn from its corner, so a point beside the object still counts.
  const Case cases[] = {
      {{0.7f - 0.009f, 0.1f - 0.018f}, true},  // 9 px left, 9 px up
      {{0.7f - 0.011f, 0.1f}, false},          // 11 px left
      {{0.7f, 0.1f - 0.022f}, false},          // 11 px up
      {{0.75f, 0.15f}, true},                  // on the object itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
    auto list = Make("ho_reverse");
    ASSERT_NE(list, nullptr);
    list->Start();
    ASSERT_EQ(list->OnExternalEntry("book_green", nullptr), 1);
    list->objectImage = true;
    ClickAt(*list, c.point);
    EXPECT_EQ(Found(*list, "book_green"), c.placed);
    list->Stop();
  }
  util::ScreenMetrics::Instance().Reset();
}

// A click just beside the place, anywhere along its edge and not only near
// its corner, snaps onto the nearest point of its shape; only while the
// picture under the cursor is the object's own.
TEST_F(HOReverseTest, AClickJustBesideThePlacesEdgeSnapsOntoItsShape) {
  util::ScreenMetrics::Instance().Update(1000, 500);
  struct Case {
    const char* what;
    math::Vec2 point;
    bool ownPicture;
    bool placed;
  };
  // The place spans (0.7, 0.1) to (0.8, 0.2): (700, 50) to (800, 100) px.
  const Case cases[] = {
      {"9 px right of the right edge", {0.809f, 0.15f}, true, true},
      {"11 px right of the right edge", {0.811f, 0.15f}, true, false},
      {"9 px below the bottom edge", {0.75f, 0.218f}, true, true},
      {"11 px below the bottom edge", {0.75f, 0.222f}, true, false},
      {"9 px off the far corner both ways", {0.809f, 0.218f}, true, true},
      {"beside the edge with the record's icon", {0.805f, 0.15f}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto list = Make("ho_reverse");
    ASSERT_NE(list, nullptr);
    list->Start();
    ASSERT_EQ(list->OnExternalEntry("book_green", nullptr), 1);
    list->objectImage = c.ownPicture;
    ClickAt(*list, c.point);
    EXPECT_EQ(Found(*list, "book_green"), c.placed);
    list->Stop();
  }
  util::ScreenMetrics::Instance().Reset();
}

// The book held as the inventory item, no entry picked: only its own place
// takes it, met by the object's own hit test, moved by the icon's offset
// with IconClickOffset; beside the place only while the picture under the
// cursor is the object's own.
TEST_F(HOReverseTest, AnObjectHeldOnTheCursorGoesBackWhereAClickMeetsItsPlace) {
  util::ScreenMetrics::Instance().Update(1000, 500);
  struct Case {
    const char* what;
    const char* options;
    bool ownPicture;
    math::Vec2 point;
    bool placed;
  };
  // The red book covers (0.1, 0.1) to (0.2, 0.2); its icon offset is 50 px,
  // 0.05 of the width.
  const Case cases[] = {
      {"on its place", "", false, {0.15f, 0.15f}, true},
      {"on another book's place", "", false, {0.45f, 0.15f}, false},
      {"beside it", "", false, {0.1f - 0.009f, 0.1f}, false},
      {"beside it, the own picture under the cursor", "", true, {0.1f - 0.009f, 0.1f}, true},
      {"right of it by the icon's offset", "", false, {0.22f, 0.15f}, false},
      {"right of it by the icon's offset, IconClickOffset", "IconClickOffset", false, {0.22f, 0.15f}, true},
      {"on it, IconClickOffset", "IconClickOffset", false, {0.12f, 0.15f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto list = Make("ho_reverse", c.options);
    ASSERT_NE(list, nullptr);
    list->Start();
    hom::HOMDragItem::Instance()->PickUp(room.FindItem("book_red")->Info);
    ASSERT_EQ(hom::HOMDragItem::Instance()->GetHeld(), room.FindItem("book_red")->Info);
    list->objectImage = c.ownPicture;
    ClickAt(*list, c.point);
    EXPECT_EQ(Found(*list, "book_red"), c.placed);
    EXPECT_EQ(Shown("book_red"), c.placed);
    EXPECT_FALSE(Found(*list, "book_blue")) << "only the held record is placed";
    EXPECT_EQ(list->current, nullptr) << "nothing was picked from the list";
    hom::HOMDragItem::Instance()->Release(false, true);
    list->Stop();
  }
  util::ScreenMetrics::Instance().Reset();
}

// With FindHidden the places are opened to the click only for the picked
// or held record, up to its first filled place, and every unplaced object
// is hidden again after it.
TEST_F(HOReverseTest, WithFindHiddenAClickCanMeetOnlyThePickedRecordsPlace) {
  auto list = Make("ho_reverse_uiset", "FindHidden");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->findHidden);
  list->Start();
  const auto hittable = [&] {
    std::vector<std::string> out;
    for (const char* name : {"book_red", "book_blue", "book_green"})
      if (!room.FindItem(name)->Deleted) out.emplace_back(name);
    return out;
  };
  EXPECT_TRUE(hittable().empty());
  list->HideItems();
  EXPECT_TRUE(hittable().empty()) << "nothing picked: no place opens";
  list->ShowItems();
  ASSERT_EQ(list->OnExternalEntry("book_blue", nullptr), 1);
  list->HideItems();
  EXPECT_EQ(hittable(), std::vector<std::string>{"book_blue"});
  // The holder's own hit test of a click.
  const auto hit = [&](math::Vec2 point) {
    hom::HOMItem* item = hom::HOMDragItem::Instance()->HitTest(point, &room, true, false);
    return item ? item->Name : std::string("(nothing)");
  };
  EXPECT_EQ(hit({0.45f, 0.15f}), "book_blue") << "the picked record's place takes the click";
  EXPECT_EQ(hit({0.15f, 0.15f}), "(nothing)");
  hom::HOMGameItem click(nullptr, room.FindItem("book_blue"));
  EXPECT_EQ(list->OnItemClick(&click), 1);
  list->ShowItems();
  EXPECT_TRUE(Found(*list, "book_blue"));
  EXPECT_EQ(hittable(), std::vector<std::string>{"book_blue"}) << "placed and shown; the rest hidden again";
  // A held book opens its own place the same way.
  hom::HOMDragItem::Instance()->PickUp(room.FindItem("book_red")->Info);
  list->HideItems();
  EXPECT_EQ(hittable(), (std::vector<std::string>{"book_red", "book_blue"}));
  list->ShowItems();
  EXPECT_EQ(hittable(), std::vector<std::string>{"book_blue"});
  hom::HOMDragItem::Instance()->Release(false, true);
  list->Stop();
}

// A record with several places in the list opens them in list order only
// up to its first filled one: the places after it stay shut.
TEST_F(HOReverseTest, WithFindHiddenARecordsPlacesOpenOnlyUpToItsFirstFilledOne) {
  struct Case {
    const char* what;
    int filled;  // the entry already placed, -1 for none
    std::vector<std::string> open;
  };
  const Case cases[] = {
      {"none filled: every place of the record", -1, {"book_red", "book_blue", "book_green"}},
      {"the last filled: the two before it", 2, {"book_red", "book_blue"}},
      {"the middle filled: only the first", 1, {"book_red"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto list = Make("ho_reverse_uiset", "FindHidden");
    ASSERT_NE(list, nullptr);
    list->Start();
    ASSERT_EQ(list->items.size(), 3u);
    const char* order[] = {"book_red", "book_blue", "book_green"};
    for (size_t i = 0; i < 3; ++i) ASSERT_EQ(list->items[i]->item->Name, order[i]);
    // The three books become three places of the one blue record.
    const hom::ItemInfo* blue = list->items[1]->record;
    for (const auto& entry : list->items) entry->record = blue;
    if (c.filled >= 0) list->items[static_cast<size_t>(c.filled)]->found = true;
    ASSERT_EQ(list->OnExternalEntry("book_blue", nullptr), 1);
    list->HideItems();
    std::vector<std::string> open;
    for (const char* name : order)
      if (!room.FindItem(name)->Deleted) open.emplace_back(name);
    EXPECT_EQ(open, c.open);
    list->ShowItems();
    for (const char* name : order) EXPECT_TRUE(room.FindItem(name)->Deleted) << name << " shut again";
    list->Stop();
  }
}

TEST_F(HOReverseTest, TheUISetKindPlacesNothingWithoutAPickAndPickingTheCurrentEntryAgainDropsIt) {
  testing_util::LogCapture log;
  auto list = Make("ho_reverse_uiset");
  ASSERT_NE(list, nullptr);
  list->Start();
  EXPECT_TRUE(
      log.Contains("Minigame 'tidy' requires current item selection, but UI does not provide list item clicks!!"));
  ClickAt(*list, {0.15f, 0.15f});
  EXPECT_FALSE(Found(*list, "book_red")) << "nothing picked: nothing happens";
  EXPECT_FALSE(Shown("book_red"));
  EXPECT_EQ(list->OnExternalEntry("book_red", nullptr), 1);
  EXPECT_NE(list->current, nullptr);
  EXPECT_EQ(list->OnExternalEntry("book_red", nullptr), 1);
  EXPECT_EQ(list->current, nullptr) << "picked again: dropped";
  EXPECT_EQ(list->OnExternalEntry("vase", nullptr), 0) << "no entry of that name";
  EXPECT_EQ(list->OnExternalEntry("book_red", nullptr), 1);
  EXPECT_EQ(list->OnExternalEntry("book_blue", nullptr), 1);
  EXPECT_EQ(list->current, room.FindItem("book_blue")->Info) << "another pick takes over";
  ClickAt(*list, {0.45f, 0.15f});
  EXPECT_TRUE(Found(*list, "book_blue"));
  list->Solve();
  EXPECT_TRUE(list->IsSolved()) << "solving the list kind places nothing but ends it";
  EXPECT_FALSE(Shown("book_green"));
  list->Stop();
}

TEST_F(HOReverseTest, AMissWithReturnOnFailLetsThePickGoAndWithoutItKeepsIt) {
  for (bool back : {false, true}) {
    SCOPED_TRACE(back ? "ReturnOnFail" : "plain");
    auto list = Make("ho_reverse", back ? "ReturnOnFail" : "");
    ASSERT_NE(list, nullptr);
    list->Start();
    ASSERT_EQ(list->OnExternalEntry("book_red", nullptr), 1);
    ClickAt(*list, {0.45f, 0.65f});
    EXPECT_FALSE(Found(*list, "book_red"));
    EXPECT_FALSE(Shown("book_red")) << "a miss leaves the place empty";
    EXPECT_EQ(list->current == nullptr, back);
    list->Stop();
  }
}

TEST_F(HOReverseTest, ARestoredListShowsWhatWasPlacedAndHidesTheRest) {
  testing_util::TempDir folder;
  data_test::KeywordStore store{folder.Path()};
  hom::HOMMinigameSaveData& saves = hom::HOMMinigameSaveData::Instance();
  saves.Reset();
  hom::HOSaveData::RegisterTypes(false);
  {
    auto list = Make("ho_reverse");
    ASSERT_NE(list, nullptr);
    list->Start();
    ASSERT_EQ(list->OnExternalEntry("book_green", nullptr), 1);
    ClickAt(*list, {0.75f, 0.15f});
    ASSERT_TRUE(Found(*list, "book_green"));
    list->fresh = false;
    EXPECT_TRUE(list->SaveState(Record("tidy")));
    list->Stop();
  }
  // The room as a new visit finds it: every object where the scene has it.
  for (const char* name : {"book_red", "book_blue", "book_green"}) {
    room.FindItem(name)->SetDeleted(false);
    room.FindItem(name)->SetVisible(true);
  }
  auto list = Make("ho_reverse");
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->fresh);
  list->Start();
  EXPECT_TRUE(Found(*list, "book_green"));
  EXPECT_TRUE(Shown("book_green")) << "placed before";
  EXPECT_FALSE(Shown("book_red")) << "still to place";
  EXPECT_FALSE(Shown("book_blue"));
  list->Stop();
  saves.Reset();
}

}  // namespace
