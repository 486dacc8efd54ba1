/*
 * Drives the toast popup and the achievement list popup of an Achievements object through a front
 * end whose panels and tables the tests write themselves. Progress goes in through counters or
 * direct unlocks, and the results are read back from the texts, icons and visibility of the
 * widgets. The panel file must be written before the first Tick or OpenListPopup, since that call
 * looks for it. The list is tested in two forms: a panel with numbered row widgets, and a panel
 * with a scroll list that takes the achievements as items.
 */
#include <gtest/gtest.h>

#include <string>

#include "front_end_fixture.h"
#include "gameflow/achievements.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace front_end_test {
namespace {

class AchievementListTest : public FrontEndTest {
 protected:
  // Writes ten achievements, a1 to a10, without priorities, so toasts tie and only their age
  // orders them. Only a3 is hidden, which leaves nine to list until it is unlocked.
  void SetUp() override {
    FrontEndTest::SetUp();
    Store().AddProfile("one", "", "");
    std::string table = "Achievements = {\n";
    for (int i = 1; i <= 10; ++i) {
      const std::string n = std::to_string(i);
      table += "  { Name = 'a" + n + "', Header = 'H" + n + "', Body = 'B" + n + "', Icon = 'icon" + n + "'" +
               (i == 3 ? ", Hidden = true" : "") + " },\n";
    }
    table += "}\n";
    WriteFile("infos/achievements.lua", table);
    // These are the sprites the tests expect to find on icon widgets. A level above 1 has its own
    // picture, so a1 needs both icon1 and icon1_2.
    AddSprites({"icon4_3", "icon2", "icon1_2", "icon1"});
    // a1 has two levels fed by different counters, so its progress text has two parts. a2 shares
    // counter a with a1 at a lower target, and a5 has no trigger at all.
    WriteFile("infos/achievementtriggers.lua", R"(
AchievementTriggers = {
  { Name = "a1", CounterAbove = "a[10]" },
  { Name = "a1[2]", CounterAbove = "b[5]" },
  { Name = "a2", CounterAbove = "a[4]" },
}
)");
  }

  void WriteToast() {
    WriteFile("ui/achievement.ui",
              PanelText("Toast", {"achievement_header", "Achievement_body", "Achievement_icon", "achievement_close"}));
  }
  // Makes a list panel with numbered rows and no scroll list. Four widgets belong to each row, and
  // the number of rows decides how many achievements are visible at once.
  void WriteList(int rows) {
    std::vector<std::string> names = {"achievement_scrollup", "achievement_scrolldown", "achievement_close"};
    for (int r = 1; r <= rows; ++r) {
      char buffer[64];
      for (const char* f : {"achievement_header%.2d", "achievement_body%.2d", "achievement_progress%.2d",
                            "achievement_icon%.2d"}) {
        // The precision pads the row number to two digits, so row 3 gives achievement_header03.
        std::snprintf(buffer, sizeof buffer, f, r);
        names.push_back(buffer);
      }
    }
    WriteFile("ui/show_achievement.ui", PanelText("AchievementList", names));
  }
  // Gives null until the list popup exists, so tests that use the result directly must call
  // OpenListPopup first.
  ui::UIWidget* ListWidget(const std::string& name) {
    return ach.GetListPopup() ? ach.GetListPopup()->FindWidget(name) : nullptr;
  }

  Achievements ach;
};

// Two toasts of equal priority are queued before the first is shown. a5 at level 1 keeps its plain
// key H5, while a4 at level 3 gets the suffix and reads H4_3.
TEST_F(AchievementListTest, ToastShowsLevelSuffixedKeysOneAtATime) {
  WriteToast();
  // The first Tick creates the popup from the panel just written.
  ach.Tick(0.0f);
  ASSERT_NE(ach.GetToastPopup(), nullptr);
  EXPECT_TRUE(ach.GetToastPopup()->countsAsOpen);
  AchievementData& table = AchievementData::Instance();
  int shown = 0;
  // The callback captures nothing, so the counter's address travels as the owner argument and is
  // cast back inside.
  ach.OnToastShown.Subscribe(&shown, [](AchievementInfo*, void* owner, intptr_t) { ++*static_cast<int*>(owner); });
  ach.Unlock(table.Find("a4"), 3);
  ach.Unlock(table.Find("a5"), 1);
  ach.Tick(0.0f);
  Frame();
  EXPECT_TRUE(ach.GetToastPopup()->IsShown());
  EXPECT_EQ(shown, 1);
  // Equal priorities: the newest first.
  EXPECT_EQ(ach.GetToastPopup()->FindWidget("achievement_header")->GetText(), "H5");
  ach.Tick(0.0f);
  EXPECT_EQ(shown, 1) << "the next toast waits while one is on screen";
  // Hiding the popup at once frees the place. The queued a4 toast then appears on the next Tick,
  // not on the hide itself.
  ach.GetToastPopup()->HideNow();
  ach.Tick(0.0f);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(ach.GetToastPopup()->FindWidget("achievement_header")->GetText(), "H4_3");
  EXPECT_EQ(ach.GetToastPopup()->FindWidget("achievement_body")->GetText(), "B4_3");
  EXPECT_EQ(ImageOf(ach.GetToastPopup()->FindWidget("achievement_icon")), "icon4_3");
}

// Keys holding percent signs must reach the widget unchanged. Passed as a printf format, %s and %n
// would read arguments that are not there, and %n would even write through one.
TEST_F(AchievementListTest, KeysFromDataAreNeverFormats) {
  WriteFile("infos/achievements.lua", "Achievements = { { Name = 'odd', Header = 'HEAD_%s%n', Body = '%d' } }");
  // Drops the table so that the next Instance() reads the file just written instead of the ten
  // entries from SetUp.
  AchievementData::Release();
  WriteToast();
  ach.Tick(0.0f);
  ach.Unlock(AchievementData::Instance().Find("odd"), 2);
  ach.Tick(0.0f);
  EXPECT_EQ(ach.GetToastPopup()->FindWidget("achievement_header")->GetText(), "HEAD_%s%n_2");
  EXPECT_EQ(ach.GetToastPopup()->FindWidget("achievement_body")->GetText(), "%d_2");
}

// No toast panel is written here, so the first Tick finds none and clears toastsEnabled. Later
// unlocks skip the queue but still store their level.
TEST_F(AchievementListTest, MissingToastPanelTurnsToastsOff) {
  ach.Tick(0.0f);
  EXPECT_FALSE(ach.toastsEnabled);
  ach.Unlock(AchievementData::Instance().Find("a1"), 1);
  EXPECT_TRUE(ach.GetToastQueue().empty());
  EXPECT_TRUE(ach.IsUnlocked("a1", 1)) << "unlocking still records the level";
}

// Nine achievements are listed over four rows. At offset 0 the rows hold a1, a2, a4 and a5; at
// offset 1 they hold a2, a4, a5 and a6. Each scroll button shows only while there is something to
// scroll to on its side.
TEST_F(AchievementListTest, NumberedRowsScrollAndHideHiddenUntilUnlocked) {
  WriteList(4);
  ach.OpenListPopup();
  Frame();
  ASSERT_NE(ach.GetListPopup(), nullptr);
  EXPECT_TRUE(ach.GetListPopup()->IsShown());
  ASSERT_EQ(ach.GetRows().size(), 4u);
  EXPECT_EQ(ListWidget("achievement_header03")->GetText(), "H4") << "the hidden a3 is not listed";
  EXPECT_FALSE(ListWidget("achievement_scrollup")->IsVisible());
  EXPECT_TRUE(ListWidget("achievement_scrolldown")->IsVisible());

  // One such event on a scroll button moves the offset by one row and refills the rows at once,
  // without a Frame in between.
  ListWidget("achievement_scrolldown")->FireEvent(14);
  EXPECT_EQ(ach.GetScrollOffset(), 1);
  EXPECT_EQ(ListWidget("achievement_header01")->GetText(), "H2");
  EXPECT_EQ(ListWidget("achievement_header04")->GetText(), "H6") << "a2, a4, a5, a6";
  EXPECT_TRUE(ListWidget("achievement_scrollup")->IsVisible());
  ListWidget("achievement_scrollup")->FireEvent(14);
  EXPECT_EQ(ach.GetScrollOffset(), 0);
  ListWidget("achievement_scrollup")->FireEvent(14);
  EXPECT_EQ(ach.GetScrollOffset(), 0) << "no scrolling above the first row";

  // The unlock alone is not relied on to redraw the list. After RefreshRows the first four listed
  // are a1, a2, a3 and a4, so the third row changes from H4 to H3.
  ach.UnlockUnlisted("a3");
  ach.RefreshRows();
  EXPECT_EQ(ListWidget("achievement_header03")->GetText(), "H3") << "listed in its table place once unlocked";
}

TEST_F(AchievementListTest, ProgressTextSumsCountersOverAllTriggers) {
  ach.SetCounter("a", 4);
  ach.SetCounter("b", 5);
  float fraction = 0.0f;
  AchievementData& table = AchievementData::Instance();
  EXPECT_EQ(ach.ProgressText(table.Find("a1"), &fraction), "4/10 5/5 ");
  EXPECT_FLOAT_EQ(fraction, 0.9f);
  // Without a counter condition the fraction is -1, which keeps "nothing to measure" apart from a
  // progress of 0.
  EXPECT_EQ(ach.ProgressText(table.Find("a5"), &fraction), "") << "no counter conditions";
  EXPECT_FLOAT_EQ(fraction, -1.0f);
  // 30 is far above a2's target of 4, so the text stops at 4/4 and the fraction at 1.
  ach.SetCounter("a", 30);
  EXPECT_EQ(ach.ProgressText(table.Find("a2"), &fraction), "4/4 ") << "clamped to the target";
  EXPECT_FLOAT_EQ(fraction, 1.0f);
  // A target of 0 gives an empty text instead of a division or a "3/0".
  EXPECT_EQ(ach.FormatProgress(3, 0), "");
}

TEST_F(AchievementListTest, RowsShowLevelsAndProgress) {
  WriteList(2);
  // 12 coins of counter a meet both a[10] and a[4], so a1 reaches level 1 and a2 is unlocked
  // before the list opens. The text shows 10/10 because the count is clamped.
  ach.SetCounter("a", 12);
  ach.OpenListPopup();
  EXPECT_EQ(ListWidget("achievement_header01")->GetText(), "H1") << "level 1 has no suffix";
  EXPECT_EQ(ListWidget("achievement_progress01")->GetText(), "10/10 0/5 ");
  EXPECT_EQ(ImageOf(ListWidget("achievement_icon02")), "icon2");
  // Meeting b[5] raises a1 to level 2 inside this call. The rows take the suffixed header, body
  // and icon at the refresh below.
  ach.SetCounter("b", 5);
  EXPECT_TRUE(ach.IsUnlocked("a1", 2));
  ach.RefreshRows();
  EXPECT_EQ(ListWidget("achievement_header01")->GetText(), "H1_2");
  EXPECT_EQ(ListWidget("achievement_body01")->GetText(), "B1_2");
  EXPECT_EQ(ImageOf(ListWidget("achievement_icon01")), "icon1_2");
}

// A list popup with a scroll list: each listed achievement is an item, and
// a cell shown is filled from the item's named children; no numbered rows.
class RecordingAchievements : public Achievements {
 public:
  // Keeps the header of each pressed achievement, so a test can check which one arrived and how
  // often. A null achievement is recorded as text instead of being dereferenced.
  void OnRowPressed(AchievementInfo* info) override { pressed.push_back(info ? info->header : "(null)"); }
  std::vector<std::string> pressed;
};

TEST_F(AchievementListTest, AScrollListTakesTheListedAchievementsAsItems) {
  WriteFile("ui/show_achievement.ui", R"(
Panel = { Name = 'AchievementList', Pos = {0, 0}, Size = {1, 1}, Children = {
  { Name = 'achievement_close', Pos = {0.9, 0.9}, Size = {0.05, 0.05} },
  { Name = 'achievement_header01', Pos = {0.9, 0.0}, Size = {0.05, 0.05} },
  { Type = 'scrolllist', Name = 'scrolllist', Pos = {0.1, 0.1}, Size = {0.5, 0.4}, Sample = 'Row',
    CanScrollVert = true, SmoothScroll = false, Children = {
      { Name = 'Row', Size = {0.5, 0.1}, Children = {
        { Name = 'achievement_header', Pos = {0, 0}, Size = {0.2, 0.05}, Font = 'SmallFont' },
        { Name = 'achievement_body', Pos = {0, 0.05}, Size = {0.2, 0.05}, Font = 'SmallFont' },
        { Name = 'achievement_progress', Pos = {0.3, 0}, Size = {0.1, 0.05}, Font = 'SmallFont' },
        { Name = 'achievement_icon', Pos = {0.4, 0}, Size = {0.05, 0.05} },
        { Name = 'achievement_share1', Pos = {0.45, 0}, Size = {0.05, 0.05} },
      } },
  } },
} }
)");
  RecordingAchievements list;
  list.SetCounter("a", 12);
  list.OpenListPopup();
  Frame();
  ASSERT_NE(list.GetListPopup(), nullptr);
  EXPECT_TRUE(list.GetRows().empty()) << "the numbered widgets are not rows while a scroll list is there";
  // The cast relies on the panel above declaring this widget with the type scrolllist.
  auto* scroll = static_cast<ui::UIScrollList*>(list.GetListPopup()->FindWidget("scrolllist"));
  ASSERT_NE(scroll, nullptr);
  ASSERT_EQ(scroll->GetItemCount(), 9) << "ten achievements, the hidden a3 left out";
  EXPECT_EQ(static_cast<AchievementInfo*>(scroll->GetItemData(2))->header, "H4");
  // Cells are filled during the UI's tick, so this must come before GetItemCell. The list is 0.4
  // high and a row 0.1, which gives four cells.
  UI().Tick(0.0f);
  ui::UIWidget* first = scroll->GetItemCell(0);
  ASSERT_NE(first, nullptr) << "four cells are shown";
  EXPECT_EQ(first->FindChild("achievement_header")->GetText(), "H1");
  EXPECT_EQ(first->FindChild("achievement_progress")->GetText(), "10/10 0/5 ");
  EXPECT_EQ(ImageOf(first->FindChild("achievement_icon")), "icon1");
  EXPECT_TRUE(first->FindChild("achievement_share1")->IsVisible()) << "a1 is unlocked";
  ui::UIWidget* fourth = scroll->GetItemCell(3);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->FindChild("achievement_header")->GetText(), "H5");
  EXPECT_FALSE(fourth->FindChild("achievement_share1")->IsVisible()) << "a5 is not";
  EXPECT_EQ(list.GetListPopup()->FindWidget("achievement_header01")->GetText(), "");

  // Changing the current index counts as a press here. Item 1 is a2, and the handler must run
  // exactly once.
  scroll->SetCurrentIndex(1);
  ASSERT_EQ(list.pressed.size(), 1u);
  EXPECT_EQ(list.pressed[0], "H2") << "a pressed item hands its achievement over";

  // Opening again lists anew: a3 now unlocked takes its table place.
  list.UnlockUnlisted("a3");
  // The popup is already open, and the same scroll widget is used afterwards. Opening again must
  // replace its items, giving ten entries instead of adding to the old nine.
  list.OpenListPopup();
  ASSERT_EQ(scroll->GetItemCount(), 10);
  EXPECT_EQ(static_cast<AchievementInfo*>(scroll->GetItemData(2))->header, "H3");
  UI().Tick(0.0f);
  ASSERT_NE(scroll->GetItemCell(2), nullptr);
  EXPECT_EQ(scroll->GetItemCell(2)->FindChild("achievement_header")->GetText(), "H3");
}

}  // namespace
}  // namespace front_end_test
