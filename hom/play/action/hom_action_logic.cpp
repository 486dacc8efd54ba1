/*
 * Carries out script conditions and progress commands. A test row goes through
 * HOMActionLogicBase::Run, which checks the row's variables, asks the subclass's Test directly or
 * through Evaluate, and hands the matching action list to the item, or to the room when there is
 * no item. Besides its result, Test can raise two shared flags: error ends the row with neither
 * list run, and retry keeps it open so that Update runs it again. The progress actions mark
 * themselves done first and then call a manager or hook. The Register functions at the end bind
 * each script keyword to a class and, for tests, to a mode.
 */
#include "hom/play/action/hom_action_logic.h"

#include <cstdlib>
#include <vector>

#include "app/game_application.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/param_set.h"
#include "core/string_util.h"
#include "dialog/checkpoint.h"
#include "gameflow/achievements.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_item_hooks.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/play/action/hom_action_complexlogic.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/action/hom_action_sequence.h"
#include "hom/play/action/hom_action_trigger.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_calls.h"
#include "ui/version_replacer.h"

namespace hom {

namespace {

// Gives null without an application object, and also when its achievements object is of another
// type, so callers must check the result. The achievement test turns null into an error; the
// achievement actions just end.
Achievements* ProgressAchievements() {
  GameApp* app = GameApp::Instance();
  return app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
}

}  // namespace

// -------------------------------------------------------------- logic tests

HOMActionLogicBase::HOMActionLogicBase(HOMItem* target, ActionInfo* row, HOMRoom* room, uint8_t testMode)
    : HOMAction(target, row, room), mode(testMode) {}

// Folds the terms of Var1 into one result, leaving at the first term that decides it. In "all"
// mode stop is false, so the first failing term ends the loop; in "any" mode stop is true, so the
// first passing term does. For "a,b" with a false and b true, "all" returns false after a, while
// "any" goes on to b and returns true.
bool HOMActionLogicBase::Evaluate() {
  const bool stop = IsAnyOf();
  std::vector<std::string> terms;
  // Without SplitsList the whole of Var1 is one term, and the subclass must take apart any list in
  // it. With a single term the result of Test comes back unchanged in both modes.
  if (SplitsList()) util::Tokenize(terms, Var1(), ",;|");
  else terms.push_back(Var1());
  for (const std::string& term : terms) {
    const bool result = Test(term);
    // The flags are looked at before the result, because a failing Test also returns false, and in
    // "any" mode that would let the loop go on to the next term.
    if (error || retry) return false;
    if (result == stop) return result;
  }
  // No term decided the result: "all" has seen no failure and holds, "any" has seen no pass and
  // does not. A list that yields no terms ends here too, as true for "all" and false for "any".
  return !stop;
}

// Sets done on each path except a retry, which leaves the action alive for Update. A row with
// missing variables or with neither item nor room is logged and ended without testing.
void HOMActionLogicBase::Run() {
  // Tests without an argument have their lists one place earlier: Var1 runs when the test holds
  // and Var2 when it does not. Other tests keep the condition in Var1 and use Var2 and Var3. One
  // of the two lists may be empty, but not both.
  if (NeedsNoArgument()) {
    if (Var1().empty() && Var2().empty()) {
      LOG(MSG_BADDATA) << RowName() << " Logic tests need at least Var1 or Var2 set!";
      done = true;
      return;
    }
  } else if (Var1().empty() || (Var2().empty() && Var3().empty())) {
    LOG(MSG_BADDATA) << RowName() << " Logic tests need at least Var1 and (Var2 or Var3) set!";
    done = true;
    return;
  }
  if (!item && !room) {
    LOG(MSG_BADDATA) << RowName() << " Logic tests tests need a valid item or room!";
    done = true;
    return;
  }
  const bool holds = NeedsNoArgument() ? Test(std::string()) : Evaluate();
  // An error is not the same as a false result: the row ends here, so the list for "false" does
  // not run either.
  if (error) {
    done = true;
    return;
  }
  if (retry) return;
  const std::string& list = NeedsNoArgument() ? (holds ? Var1() : Var2()) : (holds ? Var2() : Var3());
  // An empty list on the chosen side is allowed and means that nothing happens for that outcome.
  if (!list.empty()) {
    if (item) item->RunActions(list);
    else room->RunActions(list, std::string(), false);
  }
  done = true;
}

void HOMActionLogicBase::Update(float dt) {
  HOMAction::Update(dt);
  // The flag must be cleared before Run, since Evaluate gives up after its first term while retry
  // is set. Test raises it again if it still has to wait, which gives one attempt per update.
  if (retry) {
    retry = 0;
    Run();
  }
}

namespace {

class HOMActionTestKeyword : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  // Has no effect on the combining here, since Var1 stays one term. The keyword store gets the
  // whole expression and applies the any/all choice itself through the second argument.
  bool IsAnyOf() const override { return mode != 0; }
  bool Test(const std::string& term) override {
    HOMGameRMS* store = HOMGameRMS::Instance();
    return store && store->TestKeywords(term, mode != 0, room);
  }
};

class HOMActionTestItem : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  bool SplitsList() const override { return true; }
  bool IsAnyOf() const override { return mode != 0; }
  // A name that is not found is a plain false and no error, since presence is the very thing
  // asked. Without a room the answer is also false.
  bool Test(const std::string& term) override { return room && room->FindItem(term); }
};

class HOMActionTestInventory : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  bool SplitsList() const override { return true; }
  bool IsAnyOf() const override { return mode != 0; }
  // Takes an item name with an optional amount in brackets. With "key[3-5]" the count must be 3 to
  // 5, with "key[10-]" at least 10, with "key[<4]" below 4, with "key[=2]" exactly 2 and with
  // "key[3]" at least 3.
  bool Test(const std::string& term) override {
    std::string name, value;
    util::SplitBracket(term, name, value, '[', ']');
    int32_t lower = -1, upper = -1;
    char op = 0;
    if (value.empty()) {
      lower = -1;
    } else if (value.size() > 2 && value.find('-') != std::string::npos) {
      const size_t dash = value.find('-');
      lower = util::ReadInt(value.substr(0, dash));
      const std::string rest = value.substr(dash + 1);
      // An open end keeps upper at -1, which is below any lower bound of 1 or more. The range
      // check is then skipped and the default case tests for "at least".
      upper = rest.empty() ? -1 : util::ReadInt(rest);
    } else if (value.size() >= 2 && (value[0] == '<' || value[0] == '>' || value[0] == '=')) {
      op = value[0];
      lower = util::ReadInt(value.substr(1));
    } else {
      lower = util::ReadInt(value);
    }
    HOMProgressHooks& progress = HOMProgressHooks::Get();
    HOMInventory* inventory = progress.CurrentInventory();
    ItemData* items = ItemData::Instance();
    const ItemInfo* record = items ? items->Find(util::Trim(name)) : nullptr;
    // Comes before all amount checks, so an item that is unknown or not in the inventory fails
    // even a "<" condition.
    if (!inventory || !record || !progress.InventoryHasItem(inventory, record->name, false, false)) return false;
    const int32_t count = progress.InventoryCount(record);
    // A bare name leaves lower at -1 and asks for the full set: with a maxQuantity of 3, a count
    // of 2 fails and 3 passes. This must stay ahead of the range check, because lower and upper
    // both at -1 would pass as a range there.
    if (lower < 1) return count >= record->maxQuantity;
    if (upper >= lower) return lower <= count && count <= upper;
    switch (op) {
      case '<': return count < lower;
      case '>': return count > lower;
      case '=': return count == lower;
      default: return count >= lower;
    }
  }
};

class HOMActionTestPuzzle : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  bool Test(const std::string& term) override {
    // The list is not split for this kind, so Var1 names exactly one item, trimmed of spaces
    // around it.
    HOMItem* found = room ? room->FindItem(util::Trim(term)) : nullptr;
    if (found && util::EqualsNoCase(found->KindName, "puzzle"))
      if (auto* puzzle = dynamic_cast<HOMItemPuzzle*>(found)) return puzzle->IsPuzzleSolved();
    LOG(MSG_BADDATA) << RowName() << " Item " << Var1() << " is not valid, or not a valid puzzle for puzzle test!!!";
    // An item that is absent or no puzzle raises an error, so the row does not pass for an
    // unsolved puzzle and run its "false" list.
    error = 1;
    return false;
  }
};

// Here mode does not choose between any and all: every listed item must pass, and mode sets how
// strict the check of each one is. The list is split inside Test and not by Evaluate, so that all
// items are looked up and checked for pending states before the first one is judged.
class HOMActionTestItemState : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  bool Test(const std::string& term) override {
    std::vector<std::string> names;
    util::Tokenize(names, term, ",;|");
    found_.clear();
    for (const std::string& name : names) {
      HOMItem* found = room ? room->FindItem(name) : nullptr;
      if (!found) {
        LOG(MSG_BADDATA) << RowName() << " Test state could not find item " << name << " !!";
        error = 1;
        found_.clear();
        return false;
      }
      found_.push_back(found);
      // A state asked for but not applied yet is decided on a later update.
      if (found->State && !found->State->pendingState.empty()) {
        // Gives up the whole attempt, including the items already collected. The next update looks
        // all of them up again by name, so no item pointer is kept from one frame to the next.
        retry = 1;
        found_.clear();
        return false;
      }
    }
    if (found_.empty()) {
      LOG(MSG_BADDATA) << RowName() << " Test state did not find any items to test!!";
      error = 1;
      return false;
    }
    bool passes = true;
    for (HOMItem* each : found_) {
      const HOMItemState* state = each->State;
      // An item without a state counts as not passing, which is an ordinary false and lets the
      // "false" list run.
      if (!state) {
        LOG(MSG_COMMENT) << "Item " << each->GetName() << " does not have any state to test";
        passes = false;
        break;
      }
      // The volume counts only if the state defines a correct one; otherwise inVolume is false and
      // the hook is not asked.
      const bool inVolume = state->HasCorrectVolume() && HOMItemHooks::Get().IsInCorrectVolume(state);
      // Mode 0 accepts a correct state or the correct volume, mode 1 demands both. An item with a
      // correct state but outside its volume passes in mode 0 and fails in mode 1.
      if (mode == 0 ? !(state->IsCorrect() || inVolume) : !(state->IsCorrect() && inVolume)) {
        passes = false;
        break;
      }
    }
    found_.clear();
    return passes;
  }

 private:
  // Scratch list for one call of Test; it is empty again whenever Test returns.
  std::vector<HOMItem*> found_;
};

class HOMActionTestItemStateVolume : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  // Var1 is a volume number, and the item tested is the row's own, not one looked up by name. Each
  // unmet precondition logs its own message and then falls out of the chain to the shared error
  // exit; only the last branch returns a real result.
  bool Test(const std::string& term) override {
    volume_ = util::ReadInt(term);
    if (term.empty()) LOG(MSG_BADDATA) << RowName() << " volume id should be set in Var1!";
    else if (!item) LOG(MSG_BADDATA) << RowName() << " Test state could not find item " << ItemID() << " !!";
    else if (!item->State) LOG(MSG_BADDATA) << RowName() << " Item " << ItemID() << " doesn't have state!!";
    else return HOMItemHooks::Get().IsInVolume(item->State, volume_);
    error = 1;
    return false;
  }

 private:
  int32_t volume_ = 0;
};

class HOMActionAchievementTest : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  bool Test(const std::string& term) override {
    Achievements* achievements = ProgressAchievements();
    if (!achievements) {
      error = 1;
      return false;
    }
    std::string name, count;
    util::SplitBracket(term, name, count, '[', ']');
    // A plain name means a count of 1 and is also met by a keyword of that name. "name[3]" looks
    // at the counter alone and needs it to be at least 3.
    const int32_t n = count.empty() ? 1 : util::ReadInt(count);
    return achievements->GetCounter(name) >= n || (n <= 1 && achievements->IsKeywordSet(name));
  }
};

class HOMActionTestItemVisibility : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  bool SplitsList() const override { return true; }
  bool IsAnyOf() const override { return mode != 0; }
  bool Test(const std::string& term) override {
    HOMItem* found = room ? room->FindItem(term) : nullptr;
    // Unlike the presence test, a missing item is an error here and ends the whole row. Terms
    // after a deciding one are not looked up, so a wrong name there goes unreported in that run.
    if (!found) {
      LOG(MSG_BADDATA) << RowName() << " TEST_VISIBLE cannot find item " << term << "!";
      error = 1;
      return false;
    }
    return found->IsVisible();
  }
};

class HOMActionTestItemRotation : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  // Expects "name[angle:tolerance]", the tolerance being optional. "door[90:5]" passes while the
  // difference between the item's rotation and 90 lies from -5 to 5, both ends included.
  bool Test(const std::string& term) override {
    std::string name, data;
    util::SplitBracket(term, name, data, '[', ']');
    if (data.empty()) {
      LOG(MSG_BADDATA) << RowName() << " TEST_ROTATION does not have any angle data " << term << "!";
      error = 1;
      return false;
    }
    std::vector<std::string> pieces;
    util::Tokenize(pieces, data, ":");
    float wanted = pieces.empty() ? 0.0f : static_cast<float>(util::ReadDouble(pieces[0]));
    // The small default leaves room for float rounding, as an exact comparison could fail on an
    // angle that was calculated.
    const float tolerance = pieces.size() > 1 ? static_cast<float>(util::ReadDouble(pieces[1])) : 0.00001f;
    HOMItem* found = room ? room->FindItem(util::Trim(name)) : nullptr;
    if (!found) {
      LOG(MSG_BADDATA) << RowName() << " TEST_ROTATION cannot find item " << name << "!";
      return false;
    }
    float current = found->Rotation;
    // Both angles are normalized before they are compared, on local copies, so the item's own
    // Rotation is not changed.
    math::NormalizeAngle(wanted);
    math::NormalizeAngle(current);
    const float difference = math::AngleDiff(wanted, current);
    return -tolerance <= difference && difference <= tolerance;
  }
};

class HOMActionTestCE : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  // The condition needs no text from the row, so Run calls Test with an empty string and reads
  // Var1 and Var2 as the two lists.
  bool NeedsNoArgument() const override { return true; }
  bool Test(const std::string&) override {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    // Without the options object the answer is false and no error, so the "false" list runs.
    return policy && policy->HasBonusContent();
  }
};

class HOMActionTestTutorial : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  bool NeedsNoArgument() const override { return true; }
  bool Test(const std::string&) override { return HOMProgressHooks::Get().TutorialRunning(); }
};

class HOMActionTestVersion : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  // The whole of Var1 goes to the replacer as one condition; separators in it are not interpreted
  // here.
  bool Test(const std::string& term) override { return UIVersionReplacer::Instance().TestCondition(term); }
};

class HOMActionTestCheckpoint : public HOMActionLogicBase {
 public:
  using HOMActionLogicBase::HOMActionLogicBase;
  bool Test(const std::string& term) override {
    checkpoint::CheckpointManager* manager = checkpoint::CheckpointEventManager::Instance().GetManager();
    // A missing manager counts as "not reached", so the "false" list runs and the row does not end
    // in an error.
    return manager && manager->IsReached(term, true, true);
  }
};

// Binds class and mode at compile time. Each instance is a plain function with the same three
// parameters, which is what lets its address be registered as a creator although the constructors
// take a fourth argument.
template <class Kind, uint8_t Mode>
HOMAction* MakeTest(HOMItem* target, ActionInfo* row, HOMRoom* room) {
  return new Kind(target, row, room, Mode);
}

// ------------------------------------------------------------ progress kinds

class HOMActionAchievementKeyword : public HOMAction {
 public:
  HOMActionAchievementKeyword(HOMItem* t, ActionInfo* r, HOMRoom* m, bool set) : HOMAction(t, r, m), set_(set) {}
  void Run() override {
    // Set before the checks, so that each early return below still ends the action. The other
    // progress actions follow the same pattern.
    done = true;
    if (Var1().empty()) {
      LOG(MSG_BADDATA) << RowName() << " Achievement keyword action requires achievement name in VAR1.";
      return;
    }
    Achievements* a = ProgressAchievements();
    if (!a) return;
    if (set_) a->SetKeyword(Var1());
    else a->ClearKeyword(Var1());
  }

 private:
  bool set_;
};

class HOMActionAchievementCounter : public HOMAction {
 public:
  // Mode 1 counts up and mode 2 counts down; any other value sets the counter. Only setting needs
  // Var2.
  HOMActionAchievementCounter(HOMItem* t, ActionInfo* r, HOMRoom* m, int mode) : HOMAction(t, r, m), mode_(mode) {}
  void Run() override {
    done = true;
    if (Var1().empty()) {
      LOG(MSG_BADDATA) << RowName() << " Achievement counter action requires counter name in VAR1.";
      return;
    }
    Achievements* a = ProgressAchievements();
    if (!a) return;
    if (mode_ == 1) a->IncCounter(Var1());
    else if (mode_ == 2) a->DecCounter(Var1());
    else if (Var2().empty())
      LOG(MSG_BADDATA) << RowName() << " Achievement counter requires counter value in VAR2.";
    else a->SetCounter(Var1(), std::atoi(Var2().c_str()));
  }

 private:
  int mode_;
};

class HOMActionAchievementTimer : public HOMAction {
 public:
  HOMActionAchievementTimer(HOMItem* t, ActionInfo* r, HOMRoom* m, bool start) : HOMAction(t, r, m), start_(start) {}
  void Run() override {
    done = true;
    if (Var1().empty()) {
      LOG(MSG_BADDATA) << RowName() << " Achievement timer action requires timer name in VAR1.";
      return;
    }
    Achievements* a = ProgressAchievements();
    if (!a) return;
    // Var2 serves as a switch only: any text in it passes true, even "0". The stop form calls
    // PauseTimer with the same switch.
    if (start_) a->StartTimer(Var1(), !Var2().empty());
    else a->PauseTimer(Var1(), !Var2().empty());
  }

 private:
  bool start_;
};

class HOMActionStartChapter : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override {
    done = true;
    if (Var1().empty()) LOG(MSG_BADDATA) << RowName() << " Chapter start needs Var1 set!";
    else HOMProgressHooks::Get().StartChapter(Var1());
  }
};

class HOMActionSetCheckpoint : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override {
    done = true;
    if (Var1().empty()) LOG(MSG_BADDATA) << RowName() << " Set Checkpoint needs at least Var1 set!";
    else HOMProgressHooks::Get().SetCheckpoint(Var1());
  }
};

class HOMActionSetTrigger : public HOMAction {
 public:
  HOMActionSetTrigger(HOMItem* t, ActionInfo* r, HOMRoom* m, bool add) : HOMAction(t, r, m), add_(add) {}
  void Run() override {
    done = true;
    if (Var1().empty()) {
      LOG(MSG_BADDATA) << RowName() << " Action trigger needs Var1 set!";
      return;
    }
    // Var1 is passed on as it stands, so one row primes or unprimes a single name as far as this
    // class is concerned.
    if (add_) ActionTriggerManager::Instance().Prime(Var1());
    else ActionTriggerManager::Instance().Unprime(Var1());
  }

 private:
  bool add_;
};

class HOMActionForceTrigger : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override {
    done = true;
    HOMRoom* target = room;
    // A room named in Var1 replaces the row's own room. If it is not found the action ends,
    // without falling back to the own room, so that triggers do not run in the wrong place.
    if (!Var1().empty()) {
      target = HOMRoomCache::Instance().FindRoomByName(Var1());
      if (!target) {
        LOG(MSG_BADDATA) << RowName() << " No active room '" << Var1() << "' found!!";
        return;
      }
    } else if (!target) {
      LOG(MSG_BADDATA) << RowName() << " Force trigger action needs a valid room!!";
      return;
    }
    ActionTriggerManager& triggers = ActionTriggerManager::Instance();
    // The pass is requested and then run at once for the target room, inside this call.
    triggers.RequestPass(false);
    triggers.RunPass(target, false, true);
  }
};

class HOMActionAddSequence : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override {
    done = true;
    if (Var1().empty()) {
      LOG(MSG_BADDATA) << RowName() << " Add Sequencec needs at least Var1 set!";
      return;
    }
    ActionSequenceManager& sequences = ActionSequenceManager::Instance();
    // Refuses the request while the manager is in the middle of a step, so a sequence cannot start
    // another one through this action.
    if (sequences.stepRunning) {
      LOG(MSG_BADDATA) << RowName() << " Add Sequence must not be spawned from another sequence!";
      return;
    }
    HOMRoom* target = room;
    // Var2 is optional and names another room that must be found in the room cache; otherwise the
    // sequence is added to the row's own room.
    if (!Var2().empty()) {
      target = HOMRoomCache::Instance().FindRoomByName(Var2());
      if (!target) {
        LOG(MSG_BADDATA) << RowName() << " Add Sequence could not find an open room '" << Var2() << "' !!";
        LOG(MSG_BADDATA) << RowName() << " Add Sequence needs a valid room!";
        return;
      }
    }
    if (!target) {
      LOG(MSG_BADDATA) << RowName() << " Add Sequence needs a valid room!";
      return;
    }
    sequences.AddSequence(target, Var1());
  }
};

class HOMActionStartFunction : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override {
    done = true;
    if (Var1().empty()) {
      LOG(MSG_BADDATA) << RowName() << "Action script function needs at least Var1 set!!";
      return;
    }
    if (!room) {
      LOG(MSG_BADDATA) << RowName() << "Action script function needs a valid room!!";
      return;
    }
    num::ParamSet options(Var3());
    // Builds the call in the bracket form: Var1 "Open" with Var2 "2,3" becomes "Open[2,3]", and
    // without Var2 it stays "Open".
    const std::string call = Var2().empty() ? Var1() : Var1() + "[" + Var2() + "]";
    HOMRoom* where = room;
    HOMItem* target = item;
    // The "root" flag in Var3 moves the call down the chain of linked rooms to the last one. The
    // item is dropped then, as the call leaves the room it was made for. In a room with nothing
    // below it the flag changes nothing and the item is kept.
    if (options.HasFlag("root") && where->GetLinkedRoomBelow()) {
      while (where->GetLinkedRoomBelow()) where = where->GetLinkedRoomBelow();
      target = nullptr;
    }
    HOMRoomCalls::Get().StartScriptFunction(where, call, target, options.HasFlag("volatile"));
  }
};

}  // namespace

// The number after each class is its mode. For keywords, items, inventory and visibility, 0 means
// all terms and 1 means any term; for TEST_STATE_VOLUME, 1 adds the volume requirement. The two
// checkpoint keywords share class and mode and so give the same answer.
void RegisterLogicTests(HOMActionFactory& factory) {
  factory.Register("TEST_KEYWORD", &MakeTest<HOMActionTestKeyword, 0>, false);
  factory.Register("TEST_KEYWORD_OR", &MakeTest<HOMActionTestKeyword, 1>, false);
  factory.Register("TEST_ITEM", &MakeTest<HOMActionTestItem, 0>, false);
  factory.Register("TEST_ITEM_OR", &MakeTest<HOMActionTestItem, 1>, false);
  factory.Register("TEST_INVENTORY", &MakeTest<HOMActionTestInventory, 0>, false);
  factory.Register("TEST_INVENTORY_OR", &MakeTest<HOMActionTestInventory, 1>, false);
  factory.Register("TEST_PUZZLE", &MakeTest<HOMActionTestPuzzle, 0>, false);
  factory.Register("TEST_STATE", &MakeTest<HOMActionTestItemState, 0>, false);
  factory.Register("TEST_STATE_VOLUME", &MakeTest<HOMActionTestItemState, 1>, false);
  factory.Register("TEST_VOLUME", &MakeTest<HOMActionTestItemStateVolume, 0>, false);
  factory.Register("TEST_ACHIEV", &MakeTest<HOMActionAchievementTest, 0>, false);
  factory.Register("TEST_VISIBLE", &MakeTest<HOMActionTestItemVisibility, 0>, false);
  factory.Register("TEST_VISIBLE_OR", &MakeTest<HOMActionTestItemVisibility, 1>, false);
  factory.Register("TEST_ROTATION", &MakeTest<HOMActionTestItemRotation, 0>, false);
  factory.Register("TEST_CE", &MakeTest<HOMActionTestCE, 0>, false);
  factory.Register("TEST_TUTORIAL", &MakeTest<HOMActionTestTutorial, 0>, false);
  factory.Register("TEST_VERSION", &MakeTest<HOMActionTestVersion, 0>, false);
  factory.Register("TEST_CHECKPOINT_DONE", &MakeTest<HOMActionTestCheckpoint, 0>, false);
  factory.Register("TEST_CHECKPOINT_COMPLETE", &MakeTest<HOMActionTestCheckpoint, 0>, false);
}

void RegisterProgressKinds(HOMActionFactory& factory) {
  using C = HOMActionFactory::Creator;
  // Paired by position with the names below, so a new kind has to go into both arrays at the same
  // index. Index 4, for example, joins SET_ACHIEV_COUNTER with counter mode 3.
  const C kinds[] = {
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAchievementKeyword(t, r, m, true); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAchievementKeyword(t, r, m, false); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAchievementCounter(t, r, m, 1); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAchievementCounter(t, r, m, 2); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAchievementCounter(t, r, m, 3); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAchievementTimer(t, r, m, true); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAchievementTimer(t, r, m, false); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionStartChapter(t, r, m); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetCheckpoint(t, r, m); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetTrigger(t, r, m, true); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetTrigger(t, r, m, false); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionForceTrigger(t, r, m); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAddSequence(t, r, m); },
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionStartFunction(t, r, m); },
  };
  const char* names[] = {"SET_ACHIEV_KEYWORD", "DROP_ACHIEV_KEYWORD", "INC_ACHIEV_COUNTER", "DEC_ACHIEV_COUNTER",
                         "SET_ACHIEV_COUNTER", "START_ACHIEV_TIMER",  "STOP_ACHIEV_TIMER",  "START_CHAPTER",
                         "SET_CHECKPOINT",     "ADD_TRIGGER",         "REMOVE_TRIGGER",     "FORCE_TRIGGER",
                         "ADD_SEQUENCE",       "START_FUNCTION"};
  // The loop runs over the names, so kinds must have at least as many entries, or the read goes
  // past its end.
  for (size_t i = 0; i < std::size(names); ++i) factory.Register(names[i], kinds[i], false);
}

// Single entry point that registers COMPLEX_LOGIC and both groups above with one factory.
void RegisterLogicActions(HOMActionFactory& factory) {
  HOMActionComplexLogic::RegisterKeyword(factory);
  RegisterLogicTests(factory);
  RegisterProgressKinds(factory);
}

}  // namespace hom
