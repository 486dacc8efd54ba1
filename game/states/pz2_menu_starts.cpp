/*
 * Turns the menu's two play buttons into a continued game, a new chapter or a message, going by
 * the profile's values and saved rooms. A button press enters a start function unforced, which may
 * show the difficulty choice or leave a pending start behind while the video runs. RunPending
 * later enters the same function forced, and that skips both waits. Counters, guards and timers
 * are updated just before the hook that begins play.
 */
#include "game/states/pz2_menu_starts.h"

#include "base/log.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_profile_data.h"

namespace pz2 {

// An empty result, whether from no profile, no active sub-game or no room yet, is what sends
// StartNewGame to a new game instead of a continued one.
std::string PZ2SavedRoom() {
  hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
  hom::SubGameInfo* subgame = profile ? profile->GetActive() : nullptr;
  return subgame ? subgame->currentRoom : std::string();
}

void PZ2MenuStarts::OnPlayButton() {
  if (PZ2GetProfileValue(kValueMainGameFinished) >= 1) {
    if (hooks_.message) hooks_.message(kGameOverText);
    return;
  }
  StartNewGame(false);
}

void PZ2MenuStarts::OnBonusChapterButton() {
  if (PZ2GetProfileValue(kValueBonusChapterFinished) >= 1) {
    if (hooks_.message) hooks_.message(kGameOverText);
  } else if (PZ2GetProfileValue(kValueMainGameFinished) > 0) {
    StartBonusChapter(false);
  } else if (hooks_.message) {
    hooks_.message(kFinishMainGameFirst);
  }
}

void PZ2MenuStarts::StartNewGame(bool forced) {
  const std::string room = PZ2SavedRoom();
  if (!room.empty()) {
    if (!forced) {
      if (!hooks_.menuPresent || !hooks_.menuPresent()) return;
      if (MustWaitForVideo()) {
        // Another press during the video lands here again, so a start that is already pending is
        // kept.
        if (pending_ == Pending::kNone) pending_ = Pending::kMainGame;
        return;
      }
    }
    StartTimer("game_timer", false);
    // The restart flag is read before the value is set to 1 below: the first continue restarts
    // this timer, later ones resume it.
    StartTimer("straight_timer", PZ2GetProfileValue(kValueStraightTimerStarted) == 0);
    StartTimer("hint_timer", false);
    PZ2SetProfileValue(kValueStraightTimerStarted, 1);
    // A game continued counts once per profile.
    if (PZ2GetProfileValue(kValueMainGameGuard) == 0) {
      PZ2AddProfileValue(kValueGamesStarted, 1);
      PZ2SetProfileValue(kValueMainGameGuard, 1);
    }
    const bool tutorial =
        PZ2GetProfileValue(kValueTutorialStarted) == 0 && PZ2GetProfileValue(kValueTutorialFinished) == 0;
    if (hooks_.continueGame) hooks_.continueGame(room, tutorial);
    return;
  }
  if (forced) {
    const std::string chapter = hooks_.firstChapter ? hooks_.firstChapter() : std::string();
    // Checked before the timers and counters, so a start that fails here leaves them as they were.
    if (chapter.empty()) {
      LOG(MSG_BADDATA) << "Error!! No chapters defined, can't start a new game!!";
      return;
    }
    StartTimer("game_timer", false);
    StartTimer("straight_timer", true);
    StartTimer("hint_timer", true);
    PZ2AddProfileValue(kValueGamesStarted, 1);
    // With the guard at 1, continuing this new game later adds nothing: one new start and three
    // continues count 1.
    PZ2SetProfileValue(kValueMainGameGuard, 1);
    PZ2SetProfileValue(kValueStraightTimerStarted, 1);
    if (hooks_.startChapter) hooks_.startChapter(chapter, PZ2GetProfileValue(kValueTutorialStage) == 0);
    return;
  }
  if (hooks_.showDifficulty && hooks_.showDifficulty()) return;
  // Without the difficulty choice Play would lead nowhere: the game starts
  // at the profile's difficulty.
  LOG(MSG_COMMENT) << "The difficulty choice cannot show; the new game starts at the profile's difficulty";
  // The room is still empty, so the forced call takes the branch above and cannot come back here.
  StartNewGame(true);
}

void PZ2MenuStarts::StartChosenGame() {
  if (hooks_.menuPresent && hooks_.menuPresent() && MustWaitForVideo()) {
    if (pending_ == Pending::kNone) pending_ = Pending::kMainGame;
    return;
  }
  StartNewGame(true);
}

void PZ2MenuStarts::StartBonusChapter(bool forced) {
  hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
  if (!profile) {
    LOG(MSG_WARNING) << "The bonus chapter needs a player";
    return;
  }
  // The room comes from the bonus sub-game itself, not through PZ2SavedRoom, which reads whichever
  // one is active.
  hom::SubGameInfo* subgame = profile->SelectSubgame(kBonusSubgame);
  const std::string room = subgame ? subgame->currentRoom : std::string();
  if (!room.empty()) {
    if (!forced && MustWaitForVideo()) {
      pending_ = Pending::kBonusChapter;
      return;
    }
    if (PZ2GetProfileValue(kValueBonusChapterGuard) == 0) {
      PZ2AddProfileValue(kValueBonusChapterStarts, 1);
      PZ2SetProfileValue(kValueBonusChapterGuard, 1);
    }
    if (hooks_.continueGame) hooks_.continueGame(room, false);
    return;
  }
  if (forced) {
    const std::string chapter = hooks_.bonusStartChapter ? hooks_.bonusStartChapter() : std::string();
    if (chapter.empty()) {
      LOG(MSG_BADDATA) << "Could not find any starting CE chapter entry!";
      return;
    }
    PZ2AddProfileValue(kValueBonusChapterStarts, 1);
    PZ2SetProfileValue(kValueBonusChapterGuard, 1);
    PZ2SetProfileValue(kValueMapEnabled, 1);
    if (hooks_.startChapter) hooks_.startChapter(chapter, false);
    return;
  }
  if (MustWaitForVideo()) {
    pending_ = Pending::kBonusChapter;
    return;
  }
  StartBonusChapter(true);
}

void PZ2MenuStarts::RunPending() {
  // Cleared before the start runs, so a second call finds nothing to do. An unforced start would
  // ask for the video again.
  const Pending pending = pending_;
  pending_ = Pending::kNone;
  if (pending == Pending::kBonusChapter) StartBonusChapter(true);
  else if (pending == Pending::kMainGame) StartNewGame(true);
}

}  // namespace pz2
