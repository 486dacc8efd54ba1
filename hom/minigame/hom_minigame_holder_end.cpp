// The minigame holder's end: the saved state, the end actions and rewards,
// the profile save and the chain of next minigames with their animations.

#include <set>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_save_level.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/data/sound_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_res_man.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_inventory.h"

namespace hom {

namespace {

// A reward count above this is taken for a slip in the data.
constexpr int32_t kHolderMaxReward = 99;

}  // namespace

// Winds up a minigame and moves on to what follows it. End saves the state and asks the holder to
// close, then for a win, or a completion from outside, runs the end actions, may save the profile
// and looks for a next game. That game opens in a new overlay through OpenNext, or, after a forced
// win with a skip target, MultiSkip walks the chain in the data without opening the games it
// passes. RunEndActions serves both ways, and reads won, forced and hintsUsed from this holder's
// live minigame even when info describes another one.
void HOMMinigameHolder::End(bool finished, const MinigameInfo* info) {
  if (minigame) minigame->SaveState(data);
  // Deactivate tests this flag, so it neither runs the end actions again nor saves the state a
  // second time.
  endHandled = true;
  closeRequested = true;
  if (minigame) MinigameRegistry::Instance().Ended.Fire(minigame, nullptr);
  if (!info) info = data;
  // Tick passes false from its finish check, where won decides, and true when the completion
  // keyword was set from outside. With false and no win, the holder still closes but gives no
  // rewards and opens nothing.
  if (!finished && !(minigame && minigame->won)) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (minigame && (!policy || policy->PlaysWinSound(minigame)))
    HOMAudioManager::Instance().PlayMinigameEvent(minigame, kOnCorrect);
  RunEndActions(info, false);
  // Comes after RunEndActions so that the keywords set there are in the store when it is written.
  if (GetSaveLevel() >= 3)
    if (HOMGameRMS* store = HOMGameRMS::Instance()) store->Save();
  const std::string next = GetNextGame(info);
  if (next.empty()) return;
  if (minigame && minigame->forced && info && !info->multiSkip.empty()) MultiSkip(next, info->multiSkip);
  else OpenNext(next);
}

// Nothing in here guards against a second run, which would add the rewards again; callers must do
// that. The flag only controls the log line below, as the item reaches the inventory either way.
void HOMMinigameHolder::RunEndActions(const MinigameInfo* info, bool rewardsToInventory) {
  if (!info) return;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!info->completedKeyword.empty() && store)
    store->SetKeywordsWithFlags(info->completedKeyword, HOMGameRMS::kKeywordNotify, nullptr);
  if (!info->rewardItem.empty()) {
    std::vector<std::string> pieces;
    util::Tokenize(pieces, info->rewardItem, ",;|", true, "[]");
    for (const std::string& piece : pieces) {
      std::string name, amount;
      util::SplitBracket(piece, name, amount, '[', ']');
      name = util::Trim(name);
      if (name.empty()) continue;
      // "coin" gives 1 and "coin[3]" gives 3, while "coin[0]" and "coin[150]" are logged and give
      // 1.
      int32_t count = amount.empty() ? 1 : util::ReadInt(amount);
      if (count < 1 || count > kHolderMaxReward) {
        LOG(MSG_BADDATA) << "Minigame " << info->name << ": reward count '" << amount << "' of " << name
                         << " is not 1 to " << kHolderMaxReward << ", 1 is given!!";
        count = 1;
      }
      if (!rewardsToInventory)
        // The holder shows no reward popup of its own: the reward goes
        // straight where the popup would put it, and the log says so.
        LOG(MSG_COMMENT) << "No reward popup to show " << name << " [" << count << "]: it goes to the inventory";
      if (HOMInventory* inventory = HOMInventory::Instance()) inventory->AddItem(name, true, count);
    }
  }
  if (minigame && minigame->won) {
    // A win forced by a cheat counts as a real one and runs onWinGame; a win forced otherwise runs
    // onSkipGame.
    const bool skipped = minigame->forced && !minigame->forcedByCheat;
    if (!info->onWinGame.empty() && !skipped) {
      RunParentAction(info->onWinGame);
      if (minigame->hintsUsed == 0) RunParentAction(info->onWinNoHint);
    } else if (!info->onSkipGame.empty() && skipped) {
      RunParentAction(info->onSkipGame);
    }
    if (room) HOMRoomResMan::Instance().ExpireRoom(room);
  }
  if (!info->onComplete.empty()) RunParentAction(info->onComplete);
  HOMCheckpointManager::Instance().PostEvent("minigame_end", info->name, nullptr, room, false);
}

void HOMMinigameHolder::RunParentAction(const std::string& actions) {
  if (actions.empty()) return;
  if (!parentRoom) {
    LOG(MSG_ERROR) << "Parent is invalid, unable to set parent action!!";
    return;
  }
  // "@abc" runs "abc" as deferred; a lone "@" has nothing after it and is passed on unchanged.
  const bool deferred = actions.size() > 1 && actions[0] == '@';
  parentRoom->RunActions(deferred ? actions.substr(1) : actions, std::string(), deferred);
}

// ---------------------------------------------------------------- the next game

void HOMMinigameHolder::OpenNext(const std::string& text) {
  if (text.empty()) return;
  std::string name, params;
  util::SplitBracket(text, name, params, '[', ']');
  name = util::Trim(name);
  if (name.empty()) return;
  // The open minigame may take the next game itself. No overlay is made then, and the special
  // items that Tick hid before calling End come back.
  if (minigame && minigame->HandleNextGame(name, params)) {
    SetSpecialItemsVisible(true);
    return;
  }
  auto* next = new HOMMinigameOverlay(parentRoom, false);
  HOMMinigameHolder* nextHolder = next->GetHolder();
  if (nextHolder) nextHolder->previousData = data;
  if (!nextHolder || !next->OpenMinigame(name, false)) {
    // Until AddOverlay is reached the new overlay belongs to this method, so a failed open must
    // delete it.
    delete next;
    return;
  }
  // A row in the transition table wins over the bracket text. Without one, "fade,slide" opens the
  // next game with fade and closes this one with slide; "fade" alone serves for both.
  if (!ApplyTransition(this, nextHolder) && !params.empty()) {
    std::vector<std::string> names;
    util::Tokenize(names, params, ",;|", true, "[]");
    const std::string open = names.empty() ? params : names[0];
    closeAnim = names.size() >= 2 ? names[1] : open;
    nextHolder->openAnim = open;
  }
  HOMPopupManager::Instance().AddOverlay(next, true, std::string(), std::string(), std::string());
  MinigameRegistry::Instance().NextOpened.Fire(nextHolder->minigame, minigame);
}

bool HOMMinigameHolder::ApplyTransition(HOMMinigameHolder* from, HOMMinigameHolder* to) {
  if (!from || !to || !from->data || !to->data) return false;
  MinigameTransitionData* table = MinigameTransitionData::Instance();
  const MinigameTransitionInfo* row = table ? table->FindTransition(from->data->name, to->data->name) : nullptr;
  if (!row) return false;
  // An empty name becomes "none", so a row that was found replaces whatever animation was set
  // before.
  to->openAnim = row->startAnim.empty() ? "none" : row->startAnim;
  from->closeAnim = row->closeAnim.empty() ? "none" : row->closeAnim;
  // End has already set closeRequested by the time it gets here through OpenNext, so this acts
  // only for a holder not yet asked to close.
  if (row->forceClose && !from->closeRequested) {
    if (from->minigame && !from->minigame->over) from->minigame->closing = true;
    from->closeRequested = true;
  }
  return true;
}

void HOMMinigameHolder::MultiSkip(const std::string& next, const std::string& target) {
  const MinigameInfo* targetData = nullptr;
  // "end" leaves targetData null, which means walking the whole chain. With B, C, D ahead, target
  // D completes B and C and opens D; "end" completes all three and opens none.
  if (!util::EqualsNoCase(util::Trim(target), "end")) {
    targetData = FindData(NameOf(target));
    if (!targetData) {
      LOG(MSG_BADDATA) << "Unrecognized MultiSkip: " << target;
      OpenNext(next);
      return;
    }
  }
  const MinigameInfo* record = FindData(NameOf(next));
  if (!record) {
    LOG(MSG_BADDATA) << "Unrecognized Next minigame: " << next;
    return;
  }
  // Each minigame of the chain is completed once: a chain that comes back
  // to one it met stops there, so no end actions run twice and no reward
  // is given twice.
  std::set<const MinigameInfo*> met;
  // The current minigame counts as met, since End has already run its actions.
  if (data) met.insert(data);
  for (;;) {
    if (!met.insert(record).second) {
      LOG(MSG_BADDATA) << "MultiSkip: the NextGame chain comes back to " << record->name << ", it stops there!!";
      return;
    }
    // The target is opened to be played, so its own end actions do not run here.
    if (targetData && record == targetData) {
      OpenNext(record->name);
      return;
    }
    // A game already completed is passed without its actions, but the walk goes on through it.
    if (!IsCompleted(record->completionKeyword)) RunEndActions(record, false);
    if (!record->nextGame.empty()) {
      const std::string name = NameOf(record->nextGame);
      if (const MinigameInfo* found = FindData(name)) {
        record = found;
        continue;
      }
      LOG(MSG_BADDATA) << "Unrecognized Next minigame: " << name;
    }
    if (targetData) LOG(MSG_BADDATA) << "Didn't skip to minigame '" << target << "', it wasn't in the NextGame chain!!";
    return;
  }
}

}  // namespace hom
