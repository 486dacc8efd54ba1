// A designer's mistakes the sample never makes, each written into a copy of
// the sample's tables and read back from the log of the running game: a
// minigame of a kind nobody registered, absurd numbers in minigame
// parameters, a dialog whose options only go round, a guide link to a page
// that is not there, a room transition and an item's found effect of
// unknown kinds are each named with their file and row, and the game goes
// on. A minigame left half done
// is on disk as soon as it closes: the game's process killed right after
// finds the player's moves on its next start.

#include <SDL2/SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <string>
#include <thread>

#include "dialog/dialog.h"
#include "dialog/dialog_data.h"
#include "dialog/guide_data.h"
#include "dialog/guide_manager.h"
#include "game/played_minigame.h"
#include "game/ui/pz2_game_ui.h"
#include "hom/minigame/drop/hom_minigame_drop.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/ui/hom_minigame_houi.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_strategy_guide.h"
#include "hom/ui/hom_dialog.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

class DesignerMistakesPlay : public played_game::PlayedMinigame {
 protected:
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  // The lines of the log at MSG_BADDATA.
  std::string BadData() const {
    std::string out;
    const std::string log = Log();
    for (size_t at = 0; at < log.size();) {
      size_t end = log.find('\n', at);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(at, end - at);
      if (line.find("BADDATA") != std::string::npos || line.find("BadData") != std::string::npos ||
          line.find("Bad data") != std::string::npos)
        out += line + "\n";
      at = end + 1;
    }
    return out;
  }
  void OpenHallWindow() {
    hom::HOMItem* glass = Room()->FindItem("hall_window_glass");
    ASSERT_NE(glass, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(glass));
    Frames(20);
  }
  // The hall's window, its first pane painted red.
  void PaintThePanesFirst(hom::HOMMinigameColorDropper* window) {
    hom::HOMRoom* panes = window->GetRoom();
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pot_red")));
    ASSERT_NO_FATAL_FAILURE(ClickItem(panes->FindItem("pane1_red")));
    hom::HOMMinigameDropBase::DROP_ITEMSET* set = window->FindSet(panes->FindItem("pane1_red"));
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->isCorrect);
  }
  static hom::HOMDialog* Dialog(const char* scene) {
    return dynamic_cast<hom::HOMDialog*>(HOMPopupManager::Instance().FindOverlay(scene, hom::HOMOverlay::kTypeDialog));
  }
  static ui::UIWidget* DialogWidget(const char* name) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("dialog");
    return panel ? panel->FindChild(name) : nullptr;
  }
  static bool Talking(hom::HOMDialog* d) {
    if (!d || !d->GetDialog() || d->GetDialog()->GetCharacters().empty()) return false;
    if (ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("dialog"); panel && panel->HasMovers()) return false;
    for (const auto& c : d->GetDialog()->GetCharacters())
      if (c->IsAnimating()) return false;
    ui::UIWidget* option = DialogWidget("option1");
    return option && option->IsVisibleInTree();
  }
};

// A record of a kind no layer registered: named at the start with its file,
// row and field, and again by the click that cannot open it.
TEST_F(DesignerMistakesPlay, AnUnknownMinigameKindIsNamedAtTheStart) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(EditSample("infos/minigames.lua", "Name = \"hall_window_glass\",\n    Type = \"colordrop\",",
                                     "Name = \"hall_window_glass\",\n    Type = \"no_such_kind\","));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    const std::string line = "'hall_window_glass': Type 'no_such_kind' is no minigame kind; the minigame cannot open";
    EXPECT_EQ(Count(Log(), line), 1u) << BadData();
    EXPECT_EQ(Count(Log(), "infos/minigames.lua, row "), 1u) << "with the file and the row\n" << BadData();
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    UntilRoomTakesInput();
    ASSERT_NO_FATAL_FAILURE(OpenHallWindow());
    Frames(60);
    EXPECT_EQ(Shown(), nullptr) << "nothing opens";
    EXPECT_EQ(Count(Log(), "Could not create minigame type no_such_kind !!!"), 1u) << "the click says so";
    EXPECT_EQ(Count(Log(), line), 1u) << "the start's line is not repeated";
  });
}

// Parameters no designer means: a task list of a billion columns, a chess
// board of a billion cells a side, a hint step of minus five seconds. Each
// is held at its bound, named once with the record, the parameter and the
// bound, and the window's task list shows its entries.
TEST_F(DesignerMistakesPlay, AbsurdMinigameNumbersAreHeldAtTheirBoundsAndNamed) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(EditSample("infos/minigames.lua", "ShowFound, ColumnC[3],", "ShowFound, ColumnC[1000000000],"));
  ASSERT_NO_FATAL_FAILURE(EditSample("infos/minigames.lua", "Width[5], Height[5], HintTime[0.5]",
                                     "Width[1000000000], Height[2147483648], HintTime[-5]"));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_NO_FATAL_FAILURE(OpenHallWindow());
    auto* window = UntilOpen<hom::HOMMinigameColorDropper>("hall_window_glass", "window_mended");
    ASSERT_NE(window, nullptr);
    auto* list = dynamic_cast<hom::HOMHOUI*>(window->GetHolder()->GetUI());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->listWidget, nullptr);
    EXPECT_EQ(list->listWidget->GetColumns().size(), 16u);
    EXPECT_GT(list->listWidget->GetRowCount(), 0) << "the task list shows its entries";
    EXPECT_EQ(Count(Log(), "Minigame 'hall_window_glass' (infos/minigames.lua, row "), 1u) << BadData();
    EXPECT_EQ(Count(Log(), "ColumnC 1000000000 is above 16; 16 is used"), 1u) << BadData();
    Click(0.03f, 0.05f);
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr);

    hom::HOMItem* table = Room()->FindItem("hall_chess_table");
    ASSERT_NE(table, nullptr);
    // On the table where nothing lies over it.
    const auto openTheTable = [&] {
      for (float y = table->Position.y + 0.005f; y < table->Position.y + table->Size.y; y += 0.005f)
        for (float x = table->Position.x + 0.005f; x < table->Position.x + table->Size.x; x += 0.005f)
          if (Room()->HitTestItems({x, y}) == table) {
            Click(x, y);
            return;
          }
      ADD_FAILURE() << "the table is covered everywhere";
    };
    openTheTable();
    auto* chess = UntilOpen<hom::HOMMinigameBase>("chess_problem", "chess_solved");
    ASSERT_NE(chess, nullptr) << Log();
    for (const char* said : {"Width 1000000000 is above 32; 32 is used", "Height 2147483648 is above 32; 32 is used",
                             "HintTime -5 is below 0.05; 0.05 is used"})
      EXPECT_EQ(Count(Log(), said), 1u) << said << "\n" << BadData();
    // Left and opened again: the record is read again and says nothing more.
    Click(0.03f, 0.05f);
    for (int i = 0; i < 600 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr);
    openTheTable();
    ASSERT_NE(UntilOpen<hom::HOMMinigameBase>("chess_problem", "chess_solved"), nullptr);
    EXPECT_EQ(Count(Log(), "Width 1000000000 is above 32"), 1u);
  });
}

// The keeper's goodbyes lead only to each other: at the start both scenes
// are named with their row, and in play the goodbye that would come back to
// a scene already shown ends the dialog, with a line.
TEST_F(DesignerMistakesPlay, ADialogWhoseOptionsOnlyGoRoundIsNamedAndCanBeLeft) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(EditSample("dialog/dialog_scene.lua", "OptionAction2 = \"_end\",", "OptionAction2 = \"keeper_lamp\","));
  ASSERT_NO_FATAL_FAILURE(EditSample("dialog/dialog_scene.lua", "OptionAction2 = \"_end\",", "OptionAction2 = \"keeper_note\","));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    for (const char* scene : {"dialog/dialog_scene.lua, row 1 'keeper_note': OptionAction: no option leads on to an end",
                              "dialog/dialog_scene.lua, row 2 'keeper_lamp': OptionAction: no option leads on to an end"})
      EXPECT_EQ(Count(Log(), scene), 1u) << scene << "\n" << BadData();
    EXPECT_EQ(Count(Log(), "'keeper_portrait': OptionAction"), 0u) << "its goodbye ends";
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    UntilRoomTakesInput();
    hom::HOMItem* note = Room()->FindItem("hall_note");
    ASSERT_NE(note, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(note));
    hom::HOMDialog* d = Dialog("keeper_note");
    ASSERT_NE(d, nullptr) << Log();
    ASSERT_TRUE(RunUntil([&] { return Talking(d); }, 600));
    // Goodbye on the note goes on to the lamp, shown for the first time.
    ASSERT_NO_FATAL_FAILURE(ClickWidget(DialogWidget("option2")));
    ASSERT_TRUE(RunUntil([&] { return Talking(d); }, 600));
    EXPECT_EQ(d->GetDialog()->GetCurrentScene(), cutscene::DialogSceneData::Instance().FindScene("keeper_lamp"));
    // Goodbye on the lamp would go back to the note: the dialog ends.
    ASSERT_NO_FATAL_FAILURE(ClickWidget(DialogWidget("option2")));
    EXPECT_TRUE(RunUntil([] { return Dialog("keeper_note") == nullptr; }, 600)) << "the dialog is left";
    EXPECT_EQ(Count(Log(), "Dialog scene 'keeper_lamp': option 'keeper_note' leads back to scene 'keeper_note'"), 1u)
        << BadData();
    UntilRoomTakesInput();
    EXPECT_FALSE(Room()->IsBusy(true)) << "the hall takes clicks again";
  });
}

// A page link to a page no entry names: named when the guide reads its
// entries, and the line is plain text, which a click does not follow.
TEST_F(DesignerMistakesPlay, AGuideLinkToAMissingPageIsNamedAndShowsAsPlainText) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(EditSample("infos/guide_entries.lua", "[page:guide_door]", "[page:guide_nowhere]"));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget(HudWidget("GuideBtn")));
    hom::HOMStrategyGuide* guide = hom::HOMStrategyGuide::Instance();
    ASSERT_NE(guide, nullptr);
    auto page = [&] { return dynamic_cast<guide::GuideUIPage*>(guide->FindPanel("guide_page")); };
    ASSERT_TRUE(RunUntil([&] { return page() && page()->GetEntry() && PlayedGame::Shown("guide_page"); }, 600)) << Log();
    ASSERT_EQ(page()->GetEntry()->Name, "guide_key");
    const std::string line =
        "infos/guide_entries.lua: entry 'guide_key' Text: line 'With the key in hand the study door waits' links to "
        "page 'guide_nowhere', which no entry names; it shows as plain text";
    EXPECT_EQ(Count(Log(), line), 1u) << BadData();
    ASSERT_EQ(page()->GetEntry()->bodyLines.size(), 5u);
    guide::GuideBodyText* link = page()->GetEntry()->bodyLines[3].get();
    EXPECT_FALSE(link->IsLink());
    EXPECT_TRUE(page()->GetEntry()->bodyLines[4]->IsLink()) << "the set link beside it stays";
    ui::UIScrollList* body = page()->GetBodyScrollList();
    ASSERT_NE(body, nullptr);
    math::Vec2 at;
    ASSERT_TRUE(body->GetItemScreenPos(link, true, nullptr, at));
    Click(at.x, at.y);
    Frames(60);
    EXPECT_EQ(page()->GetEntry()->Name, "guide_key") << "the line leads nowhere";
  });
}

// A transition row of a kind no layer registered: named with its row at the
// start, once for its two ways, and the walk into the garden fades.
TEST_F(DesignerMistakesPlay, AnUnknownRoomTransitionKindIsNamedAndFades) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(EditSample("infos/transitions.lua", "CustomTransitionName = \"natural_panr\",",
                                     "CustomTransitionName = \"no_such_wipe\",\n    IsTwoWay = true,"));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    const std::string line =
        "infos/transitions.lua, row 3 'hall to garden': CustomTransitionName 'no_such_wipe' is no room transition "
        "kind; the fade is used";
    EXPECT_EQ(Count(Log(), line), 1u) << BadData();
    EXPECT_EQ(Count(Log(), "'no_such_wipe'"), 1u) << "its way back is not named again\n" << BadData();
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    UntilRoomTakesInput();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    EXPECT_EQ(Room()->GetName(), "garden");
  });
}

// A found effect misspelt in an item's row: named with its row at the start,
// the row and the name in one line.
TEST_F(DesignerMistakesPlay, AnUnknownFoundEffectKindIsNamedWithItsRow) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(
      EditSample("infos/items.lua", "HOFoundFX = \"found_drop\",", "HOFoundFX = \"found_dorp[time[1]]\","));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    const std::string line =
        "'pocket_watch': HOFoundFX 'found_dorp[time[1]]' is no item transition kind; the \"default\" one is used";
    EXPECT_EQ(Count(Log(), line), 1u) << BadData();
    const size_t at = Log().find(line);
    ASSERT_NE(at, std::string::npos);
    const size_t row = Log().rfind("infos/items.lua, row ", at);
    EXPECT_TRUE(row != std::string::npos && Log().find('\n', row) > at) << "the row on the same line\n" << BadData();
    EXPECT_EQ(Count(Log(), "HOFoundFX '"), 1u) << "the sample's other found effects are all kinds\n" << BadData();
  });
}

// The hall's window left with a pane painted, and the game's process killed
// a few frames after it closed: the next start finds the pane painted.
TEST_F(DesignerMistakesPlay, AMinigameClosedHalfDoneIsOnDiskWhenItCloses) {
  std::fflush(stdout);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    [&] {
      ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
      ASSERT_NO_FATAL_FAILURE(OpenHallWindow());
      auto* window = UntilOpen<hom::HOMMinigameColorDropper>("hall_window_glass", "window_mended");
      ASSERT_NE(window, nullptr);
      ASSERT_NO_FATAL_FAILURE(PaintThePanesFirst(window));
      Click(0.03f, 0.05f);
      for (int i = 0; i < 600 && Shown(); ++i) Frame();
      ASSERT_EQ(Shown(), nullptr);
      Frames(5);
    }();
    std::fflush(stdout);
    if (::testing::Test::HasFailure()) _exit(1);
    // As a crash or a kill -9 ends it: no shut-down, no quit save.
    kill(getpid(), SIGKILL);
    _exit(2);
  }
  int status = 0;
  // Only a hang bound, as a play has: a busy machine slows the first play
  // but must not fail it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1200);
  pid_t ended = 0;
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (ended == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the first play was ended at the hang bound of 1200 s on the wall clock: it is stuck";
  }
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the first play failed (see above)";

  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    UntilRoomTakesInput();
    ASSERT_EQ(Room()->GetName(), "hall");
    ASSERT_NO_FATAL_FAILURE(OpenHallWindow());
    auto* window = UntilOpen<hom::HOMMinigameColorDropper>("hall_window_glass", "window_mended");
    ASSERT_NE(window, nullptr);
    hom::HOMMinigameDropBase::DROP_ITEMSET* set = window->FindSet(window->GetRoom()->FindItem("pane1_red"));
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->isCorrect) << "the painted pane was kept\n" << Log();
  });
}

// The hall window's frame and panes removed from the copy: each picture is
// named once, by the first layer that shows it, with no line of the layers
// below; the window stays shut, the player is told it cannot be played and
// the hall takes clicks. Clicked again, it says nothing new in the log.
TEST_F(DesignerMistakesPlay, AMinigameWhosePicturesAreMissingIsNamedOnceAndStaysShut) {
  UseSampleCopy();
  for (const char* picture : {"rooms/mg_hall_window/frame.png", "rooms/mg_hall_window/pane.png"})
    ASSERT_TRUE(std::filesystem::remove(sampleCopy_ / picture)) << picture;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    const size_t before = Log().size();
    ASSERT_NO_FATAL_FAILURE(OpenHallWindow());
    Frames(60);
    EXPECT_EQ(Shown(), nullptr) << "the window stays shut";
    EXPECT_EQ(pz2::PZ2GameUI::Instance().GetMessage().text, u"MINIGAME_CANNOT_PLAY") << "the player is told";
    const std::string opened = Log().substr(before);
    EXPECT_EQ(Count(opened, "rooms/mg_hall_window.lua, layer hall_window_frame: its picture "
                            "rooms/mg_hall_window/frame.png cannot be loaded"),
              1u)
        << opened;
    EXPECT_EQ(Count(opened, "rooms/mg_hall_window.lua, layer pane1_red: its picture rooms/mg_hall_window/pane.png "
                            "cannot be loaded"),
              1u)
        << opened;
    EXPECT_EQ(Count(opened, "cannot be loaded"), 2u) << "one line a picture\n" << opened;
    for (const char* lower : {"Unable to load surface", "Error loading resource", "into the UI sprite"})
      EXPECT_EQ(Count(opened, lower), 0u) << lower << "\n" << opened;
    UntilRoomTakesInput();
    EXPECT_EQ(Room()->GetName(), "hall");
    EXPECT_FALSE(Room()->IsBusy(true)) << "the hall takes clicks";
    const size_t again = Log().size();
    ASSERT_NO_FATAL_FAILURE(OpenHallWindow());
    Frames(60);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Count(Log().substr(again), "cannot be loaded"), 0u) << Log().substr(again);
  });
}

}  // namespace

