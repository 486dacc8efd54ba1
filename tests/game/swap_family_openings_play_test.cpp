// Every sample minigame of the swap, combination, slide, jigsaw and grid
// kinds opened on a fresh game (by the console's action, as its trigger
// would) and left again by its close button: none of
// the openings logs a line of bad data. A tile, piece or cell that shows
// its picture must not first be reported as a picture that cannot be
// loaded (the pump pipes' tiles were, twenty lines at every opening), so
// that the lines a designer reads are the real faults.

#include <chrono>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/game_application.h"
#include "game/played_minigame.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_widget.h"

namespace {

class SwapFamilyOpenings : public played_game::PlayedMinigame {
 protected:
  // The bad-data lines of the log from the given length on.
  std::string BadLinesSince(size_t from) const {
    const std::string log = Log();
    std::string bad;
    size_t at = from;
    while (at < log.size()) {
      const size_t end = log.find('\n', at);
      const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (line.find("[MSG_BADDATA]") != std::string::npos) bad += line + "\n";
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return bad;
  }
  // Each minigame opened as its trigger's action opens it, looked at for a
  // few frames and closed; what each opening logged at bad data is kept by
  // name.
  void OpenEach(const std::vector<const char*>& names) {
    // The console's actions are a cheat profile's.
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(HOMGameState::Current(), nullptr);
    UntilRoomTakesInput();
    Frames(30);
    for (const char* name : names) {
      const size_t before = Log().size();
      console::Console::Instance().Execute(std::string(":action START_MINIGAME[") + name + "]");
      hom::HOMMinigameBase* game = UntilOpen<hom::HOMMinigameBase>(name, "no_such_keyword_ever");
      ASSERT_NE(game, nullptr) << name;
      Frames(20);
      EXPECT_EQ(BadLinesSince(before), "") << name << " logs bad data on opening";
      game = Live<hom::HOMMinigameBase>(name);
      ASSERT_NE(game, nullptr) << name << " closed by itself\n" << Log();
      hom::HOMMinigameUIBase* ui = game->GetUI();
      ui::UIWidget* close = ui && ui->panel ? ui->panel->FindChild("minigame_close") : nullptr;
      if (close && close->IsVisible()) {
        ClickWidget(close);
      } else {
        // A close-up without a close button of its own is left by its
        // interface's leave, as its plate's button would.
        game->closing = true;
      }
      for (int i = 0; i < 900 && Shown(); ++i) Frame();
      ASSERT_EQ(Shown(), nullptr) << name << " does not close\n" << Log();
      Frames(10);
    }
  }
};

TEST_F(SwapFamilyOpenings, TheSwapMinigamesOpenWithoutABadDataLine) {
  Play(
      [&] {
        OpenEach({"sea_painting", "pump_pipes", "pump_sluices", "pump_levers", "pump_tiles", "shell_halves",
                  "shell_sorts", "shell_gems", "shell_chart", "balance_weights", "balance_needle", "balance_pans",
                  "balance_lift", "album_photos", "album_pages", "album_spread"});
      });
}

TEST_F(SwapFamilyOpenings, TheCombinationMinigamesOpenWithoutABadDataLine) {
  Play(
      [&] {
        OpenEach({"sundial_stones", "sundial_levers", "sundial_rings", "sundial_riddle", "chart_symbols",
                  "chart_compass", "chart_rose", "chart_ships", "lighthouse_code", "lighthouse_lamps",
                  "lighthouse_lights", "lighthouse_gears", "lighthouse_works"});
      });
}

TEST_F(SwapFamilyOpenings, TheSlideJigsawAndGridMinigamesOpenWithoutABadDataLine) {
  Play(
      [&] {
        OpenEach({"clock_face", "globe_rows", "log_pile", "book_pages", "book_album", "book_cube", "ship_build",
                  "ship_rigging", "shed_shelf", "bench_dominoes", "garden_paving", "fence_picross"});
      });
}

}  // namespace
