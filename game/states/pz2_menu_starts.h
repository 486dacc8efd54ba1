#pragma once
// The main menu's ways into play: Play (continue the profile's game, or
// start the first chapter after the difficulty is chosen), the bonus
// chapter button (only once the main game is finished) and the pending
// start that waits for the start video. The profile values guard the
// counters: the games-started count grows once per profile when a game is
// continued but on every new start, and the bonus chapter's count likewise.
// What the flows do outside the profile goes through the hooks, which the
// menu binds to the game state, the popups and the achievements.

#include <functional>
#include <string>

namespace pz2 {

class PZ2MenuStarts {
 public:
  // The sub-game of the bonus chapter.
  static constexpr const char* kBonusSubgame = "ce";
  static constexpr const char* kGameOverText = "GAME_OVER_TXT";
  static constexpr const char* kFinishMainGameFirst = "FINISH_MAIN_GAME_FIRST";

  enum class Pending { kNone, kMainGame, kBonusChapter };

  struct Hooks {
    // Whether the start must wait for the start video (it starts it).
    std::function<bool()> playStartVideo;
    // Whether the main menu state is registered.
    std::function<bool()> menuPresent;
    // Play from a saved room, or from a chapter's start.
    std::function<void(const std::string& room, bool tutorial)> continueGame;
    std::function<void(const std::string& chapter, bool tutorial)> startChapter;
    // The message box with the text key and an OK button.
    std::function<void(const std::string& textKey)> message;
    // The difficulty choice, which starts the game once chosen; false when
    // it cannot show.
    std::function<bool()> showDifficulty;
    // An achievement timer started (restart) or resumed; empty without
    // achievements.
    std::function<void(const std::string& timer, bool restart)> startTimer;
    // The first chapter of the table and the bonus chapter's start chapter;
    // empty when there is none.
    std::function<std::string()> firstChapter;
    std::function<std::string()> bonusStartChapter;
  };

  explicit PZ2MenuStarts(Hooks hooks) : hooks_(std::move(hooks)) {}

  void OnPlayButton();
  void OnBonusChapterButton();
  // Continue the profile's game or, forced, start the first chapter.
  void StartNewGame(bool forced);
  void StartBonusChapter(bool forced);
  // The difficulty was chosen: the first chapter starts, after the start
  // video when there is one.
  void StartChosenGame();
  // The start video ended or was cut short: the pending start runs forced.
  void RunPending();

  Pending GetPending() const { return pending_; }
  void ClearPending() { pending_ = Pending::kNone; }

 private:
  bool MustWaitForVideo() { return hooks_.playStartVideo && hooks_.playStartVideo(); }
  void StartTimer(const std::string& name, bool restart) {
    if (hooks_.startTimer) hooks_.startTimer(name, restart);
  }

  Hooks hooks_;
  Pending pending_ = Pending::kNone;
};

// The active sub-game's saved room of the current profile; empty without one.
std::string PZ2SavedRoom();

}  // namespace pz2
