// The journal as a player meets it, with window events: the keeper's
// logbook on the hall's table opens the journal on its diary, whose pages
// turn with the swipe; the goals tab shows the current goal set, the people
// tab the keeper once he has greeted, the map tab the rooms visited; the
// logbook goes along into the HUD's journal button, whose click opens the
// journal again where it was left.

#include <functional>
#include <string>
#include <vector>

#include "game/played_minigame.h"
#include "game/app/pz2_data.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_intercept.h"
#include "game/play/pz2_inventory.h"
#include "game/ui/pz2_journal_ui.h"
#include "game/fx/pz2_popup_animations.h"
#include "game/app/pz2_profile.h"
#include "game/fx/pz2_room_transitions.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/fx/hom_map_fx.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_goal_manager.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_journal.h"
#include "hom/core/hom_game_rms.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using played_game::PlayedMinigame;

class JournalPlay : public PlayedMinigame {
 protected:
  static bool Up() { return played_game::PlayedGame::Shown("journal"); }
  static ui::UIWidget* Widget(const char* name) {
    gameflow::UIPopup* p = gameflow::UIPopupManager::Instance().FindPopup("journal");
    return p ? p->FindWidget(name) : nullptr;
  }
  void UntilUp(bool shown) {
    for (int i = 0; i < 300 && Up() != shown; ++i) Frame();
    ASSERT_EQ(Up(), shown) << Log();
  }
  static size_t Differing(const gfx_test::Picture& a, const gfx_test::Picture& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += (a[i] & 0x00FFFFFFu) != (b[i] & 0x00FFFFFFu);
    return n;
  }
  // Selects a tab by its button and waits for the switch.
  void OpenTab(const char* button, const char* tab) {
    ASSERT_NO_FATAL_FAILURE(ClickWidget("journal", button));
    hom::HOMJournalUI* journal = hom::HOMJournalUI::Existing();
    ASSERT_NE(journal, nullptr);
    for (int i = 0; i < 300 && journal->GetCurrentTab()->GetTabName() != tab; ++i) Frame();
    ASSERT_EQ(journal->GetCurrentTab()->GetTabName(), tab);
    Frames(5);
  }
};

TEST_F(JournalPlay, TheLogbookOpensTheJournalWhoseTabsShowTheStoryGoalsPeopleAndMap) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    hom::HOMItem* logbook = Room()->FindItem("hall_logbook");
    ASSERT_NE(logbook, nullptr);

    // The game's goal manager shows the first goal an evaluation starts as
    // the HUD's objective; an event without goals leaves it as it is.
    auto* manager = dynamic_cast<pz2::PZ2GoalManager*>(hom::HOMGoalManager::Instance());
    ASSERT_NE(manager, nullptr) << "the game's goal manager";
    ui::UIWidget* objective = pz2::PZ2GameUI::Instance().GetPanelWidget()->FindChild("panel_objective_text");
    ASSERT_NE(objective, nullptr);
    const hom::GoalSet* cottage = hom::GoalData::Instance()->Find("cottage");
    ASSERT_NE(cottage, nullptr);
    ASSERT_GE(cottage->goals.size(), 2u);
    const std::string shownBefore = objective->GetText();
    std::vector<hom::GoalInfo*> started;
    manager->OnGoalEvent(&started);
    manager->OnGoalEvent(nullptr);
    EXPECT_EQ(objective->GetText(), shownBefore);
    started = {cottage->goals.back().get(), cottage->goals.front().get()};
    manager->OnGoalEvent(&started);
    EXPECT_EQ(objective->GetText(), cottage->goals.back()->name + "_shortdesc");

    // The journal's news, once a profile: the keeper has greeted and the
    // cottage's goals are current, so both were noted and raised their
    // values; looked for again, nothing is new; a goal forgotten is new
    // once more, while the gull, not met yet, never was.
    {
      pz2::PZ2JournalNews& news = pz2::PZ2JournalNews::Instance();
      GenStringData& strings = HOMGameRMS::Instance()->GetStringData();
      std::string value;
      ASSERT_FALSE(manager->GetActiveGoals().empty());
      const std::string goal = manager->GetActiveGoals().front()->name;
      EXPECT_TRUE(strings.GetString(pz2::PZ2JournalNews::kGoalSet, goal, value, nullptr, nullptr, 2)) << goal;
      EXPECT_EQ(value, "1");
      EXPECT_TRUE(strings.GetString(pz2::PZ2JournalNews::kCharacterSet, "JOURNAL_CHAR_KEEPER", value, nullptr,
                                    nullptr, 2));
      EXPECT_FALSE(strings.GetString(pz2::PZ2JournalNews::kCharacterSet, "JOURNAL_CHAR_GULL", value, nullptr,
                                     nullptr, 2));
      EXPECT_EQ(PZ2GetProfileValue(kValueUnseenCharacter), 1);
      EXPECT_EQ(PZ2GetProfileValue(kValueUnseenGoal), 1);
      PZ2SetProfileValue(kValueUnseenCharacter, 0);
      PZ2SetProfileValue(kValueUnseenGoal, 0);
      EXPECT_FALSE(news.Update()) << "not dirty";
      news.SetDirty();
      EXPECT_FALSE(news.Update()) << "seen already";
      EXPECT_EQ(PZ2GetProfileValue(kValueUnseenGoal), 0);
      strings.SetString(pz2::PZ2JournalNews::kGoalSet, goal, "");
      news.SetDirty();
      EXPECT_TRUE(news.Update());
      EXPECT_FALSE(news.IsDirty());
      EXPECT_EQ(PZ2GetProfileValue(kValueUnseenGoal), 1);
      EXPECT_EQ(PZ2GetProfileValue(kValueUnseenCharacter), 0);
    }

    ClickItem(logbook);
    // Taken along at the first reading, the logbook brings the HUD's journal
    // button: the button pops out of it, its book growing out of the
    // logbook's shrinking icon, and draws none of its own meanwhile.
    {
      ui::UIWidget* button = pz2::PZ2GameUI::Instance().GetJournalButton();
      ASSERT_NE(button, nullptr);
      pz2::PZ2UIFromItemMover* pop = nullptr;
      for (int i = 0; i < 30 && !pop; ++i) {
        for (size_t m = 0; m < button->GetMoverCount(); ++m)
          if (auto* mover = dynamic_cast<pz2::PZ2UIFromItemMover*>(button->GetMover(m))) pop = mover;
        if (!pop) Frame();
      }
      ASSERT_NE(pop, nullptr) << "the button comes out of the logbook";
      EXPECT_EQ(pop->record, hom::ItemData::Instance()->Find("keepers_logbook"));
      EXPECT_EQ(pop->targetWidget, button->FindChild("JournalBtn_image")) << "the book's picture grows";
      EXPECT_FALSE(pop->drawImages);
      EXPECT_FALSE(pop->drawTextAndChildren);
      for (int i = 0; i < 10 && !pop->prepared; ++i) Frame();
      ASSERT_TRUE(pop->prepared);
      EXPECT_TRUE(pop->iconSprite.HasImage()) << "the logbook's small icon";
      EXPECT_TRUE(pop->widgetSprite.HasImage()) << "the book's picture";
      EXPECT_FALSE(pop->Awaiting()) << "taken at once, the logbook has no flight to wait for";
    }
    ASSERT_NO_FATAL_FAILURE(UntilUp(true));
    auto* journal = dynamic_cast<PZ2JournalUI*>(hom::HOMJournalUI::Existing());
    ASSERT_NE(journal, nullptr) << "the game's journal screen";
    ASSERT_NE(journal->GetCurrentTab(), nullptr);
    EXPECT_EQ(journal->GetCurrentTab()->GetTabName(), "story") << "the first opening";
    Frames(20);
    Keep("journal_story");
    hom::HOMJournal* pages = hom::HOMJournal::Instance();
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->IsFirstPage());
    ui::UIWidget* back = Widget("left_arrow");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->IsVisible()) << "no page before the first";
    ui::UIWidget* number = Widget("page_number");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetTextString(), "1");

    // The arrival's second page, turned with the swipe: the book's picture
    // moves from a quarter of the turn to three quarters, and at its end the
    // second page stands.
    auto* story = dynamic_cast<PZ2JournalStoryTabUI*>(journal->GetCurrentTab());
    ASSERT_NE(story, nullptr);
    const gfx_test::Picture before = Shot();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("journal", "right_arrow"));
    auto* turn = dynamic_cast<hom::HOMJournalBookFlip*>(story->GetPageFlip());
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->style, "natural_swipe");
    EXPECT_TRUE(story->IsBusy()) << "a turn of " << story->GetTurnTime() << " s";
    // The turn takes some 27 frames of the played clock.
    Frames(5);
    const gfx_test::Picture early = Shot();
    ASSERT_TRUE(story->IsBusy()) << "a quarter in";
    Frames(11);
    const gfx_test::Picture late = Shot();
    ASSERT_TRUE(story->IsBusy()) << "two thirds in";
    Keep("journal_swipe_half");
    EXPECT_GT(Differing(early, late), 500u) << "the page moves across the book";
    EXPECT_GT(Differing(before, early), 500u) << "the turn shows over the page";
    for (int i = 0; i < 300 && story->IsBusy(); ++i) Frame();
    EXPECT_FALSE(story->IsBusy());
    EXPECT_EQ(number->GetTextString(), "2");
    EXPECT_TRUE(back->IsVisible());

    // The goals tab shows the goal set under way.
    ASSERT_NO_FATAL_FAILURE(OpenTab("show_goals", "goals"));
    auto* goals = dynamic_cast<PZ2JournalGoalsTabUI*>(journal->GetCurrentTab());
    ASSERT_NE(goals, nullptr);
    ASSERT_NE(goals->GetShownSet(), nullptr);
    EXPECT_EQ(goals->GetShownSet()->name, "cottage");
    ui::UIWidget* title = Widget("goal_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetTextString(), "The Keeper's Cottage");
    // One close button on the page, not the journal's and the tab's own.
    {
      int closers = 0;
      std::function<void(ui::UIWidget*)> count = [&](ui::UIWidget* w) {
        if (!w || !w->IsVisible()) return;
        if (w->GetText() == "HELP_CLOSE") ++closers;
        for (int32_t i = 0; i < w->GetChildCount(); ++i) count(w->GetChild(i));
      };
      count(ui::UIManager::Instance().FindPanel("journal"));
      EXPECT_EQ(closers, 1) << "the goals page shows one close button";
    }
    Keep("journal_goals");

    // The people tab lists the keeper once he has greeted.
    ASSERT_TRUE(Holds("keeper_greeted")) << "the keeper greeted on the way in";
    ASSERT_NO_FATAL_FAILURE(OpenTab("characters_thumbnail", "character"));
    auto* people = dynamic_cast<ui::UIScrollList*>(Widget("char_list"));
    ASSERT_NE(people, nullptr);
    ASSERT_GE(people->GetItemCount(), 1);
    EXPECT_EQ(static_cast<PZ2JournalCharactersInfo*>(people->GetItemData(0))->charName, "JOURNAL_CHAR_KEEPER");
    ui::UIWidget* name = Widget("char_name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetTextString(), "The keeper");
    Keep("journal_people");

    // The map tab shows the hall, visited, and not the study.
    ASSERT_NO_FATAL_FAILURE(OpenTab("map_thumbnail", "map"));
    ui::UIWidget* hall = Widget("map_hall");
    ui::UIWidget* study = Widget("map_study");
    ASSERT_NE(hall, nullptr);
    ASSERT_NE(study, nullptr);
    EXPECT_TRUE(hall->IsVisibleInTree());
    EXPECT_EQ(study->IsVisible(), Holds("visited_study"));
    Keep("journal_map");

    // Closed, and opened again from the HUD's button on the map tab.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("journal", "close_btn"));
    ASSERT_NO_FATAL_FAILURE(UntilUp(false));
    // The logbook, read, went along into the HUD's journal button: never
    // into a slot of the bar, yet a flight carrying it ends at the button,
    // and a click on the button opens the journal.
    auto* inventory = dynamic_cast<pz2::PZ2Inventory*>(hom::HOMInventory::Instance());
    ASSERT_NE(inventory, nullptr) << "the game's inventory";
    EXPECT_TRUE(inventory->HasJournalItem());
    EXPECT_EQ(PZ2GetProfileValue(kValueJournalEnabled), 1);
    const hom::InventoryEntry* held = inventory->FindEntry("keepers_logbook");
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(inventory->IsEntryShown(held));
    for (int32_t i = 0; i < inventory->GetSlotCount(); ++i) EXPECT_NE(inventory->GetSlot(i)->entry, held);
    // Nor after the bar is laid out again with more in it.
    ASSERT_TRUE(inventory->AddItem("recipe_card", true, 1));
    ASSERT_TRUE(inventory->AddItem("brass_key", true, 1));
    inventory->Relayout(false, true);
    Frames(5);
    EXPECT_FALSE(inventory->IsEntryShown(held));
    for (int32_t i = 0; i < inventory->GetSlotCount(); ++i) EXPECT_NE(inventory->GetSlot(i)->entry, held);
    EXPECT_NE(inventory->GetSlotWidget(inventory->FindEntry("recipe_card")), nullptr) << "the others are in the bar";
    EXPECT_EQ(pz2::PZ2GameUI::Instance().GetJournalItem(), held->item);
    ui::UIWidget* button = pz2::PZ2GameUI::Instance().GetJournalButton();
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 300 && (!button->IsVisibleInTree() || button->HasMovers()); ++i) Frame();
    ASSERT_TRUE(button->IsVisibleInTree()) << "the button holds the logbook";
    math::Vec2 landing;
    ASSERT_TRUE(inventory->GetSlotRectForItem(landing, held->item, true, nullptr));
    const math::Vec2 centre = button->GetPosition() + button->GetSize() * 0.5f;
    EXPECT_FLOAT_EQ(landing.x, centre.x);
    EXPECT_FLOAT_EQ(landing.y, centre.y);
    Click(centre.x, centre.y);
    ASSERT_NO_FATAL_FAILURE(UntilUp(true));
    EXPECT_EQ(journal->GetCurrentTab()->GetTabName(), "map") << "where it was left";

    // The held item stays where it is while the journal is the top panel,
    // and is free again while a box lies above the journal.
    {
      auto* hand = dynamic_cast<pz2::PZ2DragItem*>(hom::HOMDragItem::Instance());
      ASSERT_NE(hand, nullptr) << "the game's held item";
      EXPECT_TRUE(hand->IsLocked()) << "under the journal";
      gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
      ASSERT_NE(popups.ShowYesNo(u"MSG_LOOK_AT_MAP", [](int32_t, ui::UIWidget*) {}, [](int32_t, ui::UIWidget*) {}),
                nullptr);
      const uint32_t question = popups.GetLastQuestion();
      Frames(3);
      ASSERT_TRUE(played_game::PlayedGame::Shown("Yesno"));
      EXPECT_FALSE(hand->IsLocked()) << "a box above the journal";
      EXPECT_TRUE(popups.WithdrawQuestion(question));
      // The box's closing sparkles lie above the journal for their while.
      pz2::PZ2PopupAnimations& sparkles = pz2::PZ2PopupAnimations::Instance();
      for (int i = 0; i < 60 * 12 &&
                      (played_game::PlayedGame::Shown("Yesno") || popups.CountAnimating(true, nullptr) > 0 ||
                       !sparkles.GetSparkles().empty());
           ++i)
        Frame();
      Frames(2);
      EXPECT_TRUE(Up());
      ui::UIWidget* top = ui::UIManager::Instance().GetTopPanel(true);
      EXPECT_TRUE(hand->IsLocked()) << "the journal on top again, not " << (top ? top->GetName() : "nothing");
    }

    // Its pages read, the logbook still opens the journal on its diary.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("journal", "close_btn"));
    ASSERT_NO_FATAL_FAILURE(UntilUp(false));
    ClickItem(logbook);
    ASSERT_NO_FATAL_FAILURE(UntilUp(true));
  });
}

}  // namespace
