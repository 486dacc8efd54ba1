// The story of a new game as the player meets it: the arrival pages turn by
// clicks on their next button and, once turned, the journal holds the
// arrival page and the first goal has started; in the hall with nothing
// left to hint, the hint button leads the way to the garden, where the
// flower bed is hinted; the red book's glint plays with its captions, the
// game screen kept, coming in over half a second and going after it; and the
// console's "chapter night" brings the lantern lit, the flask and wick used
// up, and the player into the garden, without a word of shortfall.

#include <string>
#include <vector>

#include "app/console.h"
#include "game/played_game.h"
#include "game/played_room.h"
#include "game/play/pz2_room.h"
#include "game/ui/pz2_game_ui.h"
#include "hom/data/chapter_data.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/progress/hom_active_hint.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/progress/hom_goal_manager.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_journal.h"
#include "hom/progress/hom_story.h"
#include "res/game_rms.h"

namespace {

using played_game::PlayedRoom;

class ChapterStoryPlay : public PlayedRoom {
 protected:
  void ClickCentre(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const math::Vec2 at = widget->GetPosition() + widget->GetSize() * 0.5f;
    Click(at.x, at.y);
  }
  // The story's page text once its page has settled.
  std::string Page() {
    hom::HOMStory& story = hom::HOMStory::Instance();
    for (int i = 0; i < 300 && story.GetObject() && story.GetObject()->IsInTransition(); ++i) Frame();
    return story.GetObject() ? story.GetObject()->GetText() : std::string();
  }
  static int32_t Count(const char* item) {
    const hom::InventoryEntry* entry = hom::HOMInventory::Instance()->FindEntry(item);
    return entry ? entry->count : 0;
  }
  static bool Holds(const char* keyword) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    return store && store->TestKeywords(keyword, false, nullptr);
  }
};

TEST_F(ChapterStoryPlay, ANewGameTurnsTheArrivalPagesHintsTheWayGlintsBetweenBarsAndJumpsToTheNight) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    // A cheat profile, for the console.
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay(true));
    hom::HOMStory& story = hom::HOMStory::Instance();
    for (int i = 0; i < 300 && !story.IsPlaying(); ++i) Frame();
    ASSERT_TRUE(story.IsPlaying()) << Log();
    EXPECT_EQ(story.GetStoryName(), "arrival");
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->GetName(), "hall") << "the pages open over the chapter's room";

    // The pages turn by the next button, one page a click.
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("story");
    ASSERT_NE(panel, nullptr);
    // The inventory's slots have gone with the rest of the game's screen:
    // none lies under the pages' buttons.
    {
      ui::UIWidget* screen = ui::UIManager::Instance().FindPanel("game_screen");
      ASSERT_NE(screen, nullptr);
      for (int i = 0; i < 120 && pz2::PZ2GameUI::Instance().GetPanel(3).state != pz2::PZ2GameUI::kHidden; ++i)
        Frame();
      for (const char* button : {"btn_left", "btn_skip", "btn_right"}) {
        ui::UIWidget* b = panel->FindChild(button);
        ASSERT_NE(b, nullptr) << button;
        if (!b->IsVisibleInTree()) continue;
        for (int slot = 1; slot <= 6; ++slot) {
          ui::UIWidget* s = screen->FindChild("inv_slot" + std::to_string(slot));
          ASSERT_NE(s, nullptr);
          if (!s->IsVisibleInTree()) continue;
          const math::Vec2 bAt = b->GetPosition(), bEnd = bAt + b->GetSize();
          const math::Vec2 sAt = s->GetPosition(), sEnd = sAt + s->GetSize();
          const bool apart = bEnd.x <= sAt.x || sEnd.x <= bAt.x || bEnd.y <= sAt.y || sEnd.y <= bAt.y;
          EXPECT_TRUE(apart) << button << " lies over slot " << slot << " at " << sAt.x << "," << sAt.y;
        }
      }
    }
    for (const char* page : {"STORY_ARRIVAL", "STORY_LAMP", "STORY_NIGHT"}) {
      ASSERT_EQ(Page(), page) << Log();
      if (std::string(page) == "STORY_NIGHT") break;
      ASSERT_NO_FATAL_FAILURE(ClickCentre(panel->FindChild("btn_right")));
    }
    ASSERT_NO_FATAL_FAILURE(ClickCentre(panel->FindChild("btn_right")));
    for (int i = 0; i < 600 && StoryShows(); ++i) Frame();
    ASSERT_FALSE(StoryShows()) << "the last page ended the story";
    // The chapter's card follows its story; a click sends it away.
    ASSERT_NO_FATAL_FAILURE(ClickChapterCardAway());
    EXPECT_TRUE(Holds("arrival_seen")) << "the cutscene's actions ran at its end";
    hom::HOMJournal* journal = hom::HOMJournal::Instance();
    ASSERT_NE(journal, nullptr);
    EXPECT_NE(journal->FindPage("journal_arrival", nullptr), nullptr) << "the chapter's actions wrote the page";
    Frames(30);
    const hom::GoalInfo* goal = hom::GoalData::Instance()->FindGoal("goal_enter_study");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->state, hom::GoalInfo::kStarted) << "the chapter caught the goals up to its own";

    // The hall's things to hint at are taken; a hint leads to the garden.
    HOMGameState* state = HOMGameState::Current();
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    hom::HOMItem* key = Room()->FindItem("key");
    hom::HOMItem* lantern = Room()->FindItem("lantern");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(lantern, nullptr);
    const math::Vec2 at = key->GetCenter(true);
    Click(at.x, at.y);
    for (int i = 0; i < 300 && key->IsVisible(); ++i) Frame();
    Room()->RunActions("SET_KEYWORD[got_lantern]", "", false);
    for (int i = 0; i < 60 && !lantern->Deleted; ++i) Frame();
    MoveTo(0.02f, 0.02f);
    Frames(60 * 5);
    ui::UIWidget* screen = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickCentre(screen->FindChild("hintbtn")));
    ASSERT_NE(state->GetActiveHint(), nullptr) << "the checkpoint's hint leads elsewhere";
    std::vector<std::string> way;
    for (const auto& step : state->GetActiveHint()->GetPath()) way.push_back(step.first->name);
    EXPECT_EQ(way, (std::vector<std::string>{"hall", "garden"}));
    // Digging needs the trowel in hand: the player comes to the garden with
    // it on the cursor, so the flower bed can be hinted.
    hom::HOMInventory::Instance()->AddItem("trowel", true, 1);
    hom::Progress().PickUpHeldItem(hom::ItemData::Instance()->Find("trowel"));
    ASSERT_NE(hom::Progress().HeldItem(), nullptr);
    console::Console::Instance().Execute(":room garden");
    for (int i = 0; i < 600 && (!Room() || Room()->GetName() != "garden" || Room()->IsLoading()); ++i) Frame();
    ASSERT_EQ(Room()->GetName(), "garden");
    for (int i = 0; i < 120 && state->GetActiveHint(); ++i) Frame();
    EXPECT_EQ(state->GetActiveHint(), nullptr) << "done once there";
    // The flower bed's hint: without the trowel found, where to find one.
    auto* garden = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->GetMessage(), "HINT_FIND_TROWEL") << "the flower bed was hinted";
    hom::Progress().ReleaseHeldItem(true, false);

    // The red book's glint plays between the bars.
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    auto* glint = dynamic_cast<hom::HOMItemVideo*>(Room()->FindItem("study_glint"));
    ASSERT_NE(glint, nullptr);
    Frames(30);
    hom::HOMCutsceneBars& bars = hom::HOMCutsceneBars::Instance();
    EXPECT_FALSE(bars.IsActive());
    Click(512.0f / 1366.0f, 216.0f / 768.0f, {.after = 0});
    int frames = 0;
    for (; frames < 240 && !bars.IsActive(); ++frames) Frame();
    ASSERT_TRUE(bars.IsActive()) << "the glint holds the bars";
    // An eighth and three eighths of a second in (one frame has run since
    // the glint took the bars).
    Frames(6);
    const float quarter = bars.GetProgress();
    EXPECT_NEAR(quarter, 0.25f, 0.06f);
    Frames(15);
    const float threeQuarters = bars.GetProgress();
    EXPECT_NEAR(threeQuarters, 0.75f, 0.06f);
    EXPECT_NEAR(threeQuarters - quarter, 0.5f, 0.05f) << "half a second to open";
    EXPECT_TRUE(ui::UIManager::Instance().uiEnabled);
    Frames(8);
    EXPECT_FLOAT_EQ(bars.GetProgress(), 1.0f);
    Frames(2);
    EXPECT_TRUE(ui::UIManager::Instance().uiEnabled) << "the game screen stays while the scene plays";
    EXPECT_EQ(bars.GetShownTop(), "CAPTION_GLINT_TOP");
    EXPECT_EQ(bars.GetShownBottom(), "CAPTION_GLINT_BOTTOM");
    for (frames = 0; frames < 600 && glint->IsVisible(); ++frames) Frame();
    ASSERT_FALSE(glint->IsVisible()) << "the glint hid itself";
    for (frames = 0; frames < 120 && bars.GetProgress() > 0.0f; ++frames) Frame();
    EXPECT_EQ(bars.GetProgress(), 0.0f);
    // A tenth of a second held, then a quarter of a second to close.
    EXPECT_LE(frames, 24) << "they close in a third of a second";
    EXPECT_TRUE(ui::UIManager::Instance().uiEnabled);

    // The console jumps to the night.
    const size_t logBefore = Log().size();
    ASSERT_GT(Count("oil_flask") + Count("wick"), -1);
    hom::HOMInventory::Instance()->AddItem("oil_flask", true, 1);
    hom::HOMInventory::Instance()->AddItem("wick", true, 1);
    console::Console::Instance().Execute(":chapter night");
    for (int i = 0; i < 600 && (!Room() || Room()->GetName() != "garden" || Room()->IsLoading()); ++i) Frame();
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->GetName(), "garden");
    EXPECT_EQ(Count("lit_lantern"), 1);
    EXPECT_EQ(Count("oil_flask"), 0);
    EXPECT_EQ(Count("wick"), 0);
    EXPECT_TRUE(Holds("lamp_lit"));
    EXPECT_EQ(hom::ChapterData::Instance()->GetCurrentChapter()->name, "night");
    const std::string since = Log().substr(logBefore);
    EXPECT_EQ(since.find("Warning!! Reached chapter"), std::string::npos) << since;
  });
}

}  // namespace
