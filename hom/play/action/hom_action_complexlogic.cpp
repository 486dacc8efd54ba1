/*
 * Evaluates conditions written as text and runs one of two action lists by the result. Evaluate
 * hands the expression to util::EvaluateLogic, which calls EvaluateTerm back with the room as its
 * context. EvaluateTerm looks the test's name up in the manager's table, calls the function found
 * there for an integer, and either checks that it is above zero or compares it with the term's
 * right side. The functions read the game's state through singletons and hooks and mostly answer 0
 * when their source is absent. Run wraps the same evaluation as an action.
 */
#include "hom/play/action/hom_action_complexlogic.h"

#include <cstdlib>
#include <set>

#include "app/game_application.h"
#include "base/log.h"
#include "core/logic_expr.h"
#include "core/math_util.h"
#include "core/string_util.h"
#include "dialog/checkpoint.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_item_hooks.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/data/chapter_data.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/version_replacer.h"

namespace hom {

namespace {

using Manager = HOMActionComplexLogicManager;

// The text before and after the first ":".
bool SplitColon(const std::string& text, std::string& a, std::string& b) {
  // Splits at the first colon, so "a:b:c" gives "a" and "b:c". Without a colon both outputs are
  // left untouched.
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  a = text.substr(0, colon);
  b = text.substr(colon + 1);
  return true;
}

// With no room this gives null, which is how the item tests come to answer 0 outside a room
// instead of failing.
HOMItem* RoomItem(HOMRoom* room, const std::string& name) { return room ? room->FindItem(name) : nullptr; }

checkpoint::CheckpointManager* Checkpoints() { return checkpoint::CheckpointEventManager::Instance().GetManager(); }

Achievements* LogicAchievements() {
  GameApp* app = GameApp::Instance();
  return app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
}

const ItemInfo* ItemRecord(const std::string& name) {
  ItemData* items = ItemData::Instance();
  return items ? items->Find(name) : nullptr;
}

// A widget that has movers fails even while it is shown, so the popup and widget tests turn to 1
// only once it has none.
bool ShownWithoutMovers(ui::UIWidget* widget) { return widget && widget->IsShownInTree() && !widget->HasMovers(); }

// ---- the logic functions

int32_t Keyword(const std::string& a) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store ? store->GetKeywordLevel(a) : 0;
}
// A right side that is not a number is taken as another keyword, so keyword[a] >= b compares the
// levels of the two keywords.
int32_t KeywordCompare(const std::string& compared, const std::string&) {
  return util::IsNumber(compared) ? util::ReadInt(compared) : Keyword(compared);
}
int32_t KeyLogic(const std::string& a) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  // A keyword level expression, as keyword conditions write it after "%".
  return store && store->TestKeywords("%" + a, false, nullptr) ? 1 : 0;
}
int32_t Inventory(const std::string& a) {
  const ItemInfo* record = ItemRecord(a);
  return record ? HOMProgressHooks::Get().InventoryCount(record) : 0;
}
// Lets the right side say "max" for the item's own limit: with a maxQuantity of 5 and 3 held,
// inventory[key] is compared as 3 against 5. For an item without a record the limit is 1 while
// Inventory answers 0, so such an item reads as below its maximum.
int32_t InventoryCompare(const std::string& compared, const std::string& a) {
  if (util::EqualsNoCase(util::Trim(compared), "max")) {
    const ItemInfo* record = ItemRecord(a);
    return record ? record->maxQuantity : 1;
  }
  return util::ReadInt(compared);
}
int32_t Found(const std::string& a) {
  HOMProgressHooks& progress = HOMProgressHooks::Get();
  HOMInventory* inventory = progress.CurrentInventory();
  return inventory && progress.InventoryHasItem(inventory, a, false, false) ? 1 : 0;
}
int32_t Version(const std::string& a) { return UIVersionReplacer::Instance().TestCondition(a) ? 1 : 0; }
// Answers with the count asked for, not with the counter. For collector[5], a counter of 7 gives 5
// and a counter of 4 gives 0. Without a bracketed count, 1 is asked for. A count of 0 gives 0
// whether reached or not.
int32_t Achievement(const std::string& a) {
  Achievements* achievements = LogicAchievements();
  if (!achievements) return 0;
  std::string name, count;
  util::SplitBracket(a, name, count, '[', ']');
  const int32_t n = count.empty() ? 1 : util::ReadInt(count);
  // A set keyword stands in for the counter only when a count of 1 or less is asked for, since a
  // keyword cannot tell how many.
  const bool reached = achievements->GetCounter(name) >= n || (n <= 1 && achievements->IsKeywordSet(name));
  return reached ? n : 0;
}
int32_t AchievCount(const std::string& a) {
  Achievements* achievements = LogicAchievements();
  return achievements ? achievements->GetCounter(a) : 0;
}
// With a name: the running tutorial's current step has it.
int32_t Tutorial(const std::string& a) {
  HOMProgressHooks& hooks = HOMProgressHooks::Get();
  if (!hooks.TutorialRunning()) return 0;
  return a.empty() || util::EqualsNoCase(hooks.TutorialStepName(), a) ? 1 : 0;
}
int32_t Exist(const std::string& a, HOMRoom* room) { return RoomItem(room, a) ? 1 : 0; }
int32_t Visible(const std::string& a, HOMRoom* room) {
  HOMItem* item = RoomItem(room, a);
  return item && item->IsVisible() ? 1 : 0;
}
// The open minigame is not asked for the item's state (no call reaches the
// minigames from here), so only the item's own state machine answers.
int32_t Correct(const std::string& a, HOMRoom* room) {
  HOMItem* item = RoomItem(room, a);
  const HOMItemState* state = item ? item->State : nullptr;
  if (!state) return 0;
  // The hook is asked about the volume only when the state has a correct one. Either answer is
  // enough for the result to be 1.
  const bool inVolume = state->HasCorrectVolume() && HOMItemHooks::Get().IsInCorrectVolume(state);
  return state->IsCorrect() || inVolume ? 1 : 0;
}
int32_t Volume(const std::string& a, HOMRoom* room) {
  std::string name, number;
  util::SplitBracket(a, name, number, '[', ']');
  HOMItem* item = RoomItem(room, util::Trim(name));
  // Written as volume{box[2]}, the test asks the hook about volume 2; without a number it passes
  // -1.
  const int32_t volume = number.empty() ? -1 : util::ReadInt(number);
  return item && item->State && HOMItemHooks::Get().IsInVolume(item->State, volume) ? 1 : 0;
}
int32_t Rotation(const std::string& a, HOMRoom* room) {
  std::string name, range;
  util::SplitBracket(a, name, range, '[', ']');
  // A missing or malformed range is an error in the data and fails the term, whereas an item that
  // is not in the room merely answers 0.
  if (range.empty()) return Manager::kBadData;
  std::string low, high;
  if (!SplitColon(range, low, high) || high.find(':') != std::string::npos) return Manager::kBadData;
  HOMItem* item = RoomItem(room, util::Trim(name));
  if (!item) return 0;
  float angle = item->Rotation;
  math::NormalizeAngle(angle);
  const float from = static_cast<float>(util::ReadDouble(low));
  const float to = static_cast<float>(util::ReadDouble(high));
  // The range may wrap around. With limits 350:10 the second is smaller, so an angle of 355 passes
  // by the first comparison, 5 passes by the second and 180 fails both. Equal limits ask for that
  // one angle, within a tolerance. Only the item's angle is normalized; the limits are compared as
  // written and so have to lie in the range that NormalizeAngle produces.
  if (to > from) return from <= angle && angle <= to ? 1 : 0;
  if (to < from) return angle >= from || angle <= to ? 1 : 0;
  return math::IsNearlyEqual(angle, from) ? 1 : 0;
}
int32_t Chapter(const std::string& a) {
  ChapterData* chapters = ChapterData::Instance();
  if (!chapters) return 0;
  const ChapterInfo* chapter = a.empty() ? chapters->GetCurrentChapter() : chapters->Find(a);
  // Counted from 1, so that 0 is left to mean no chapter and a bare test is true for the first one
  // as well.
  return chapter ? chapter->index + 1 : 0;
}
// The goal manager and the registry of open minigames are not part of the
// game yet: until they are, their tests answer 0, and the first use of each
// says so, so that data relying on them is noticed.
int32_t NoSource(const char* name, const char* source) {
  static std::set<std::string> said;
  // The insertion reports whether the name was new, and the set outlives the call, so repeated
  // evaluation of a condition does not repeat the message.
  if (said.insert(name).second)
    LOG(MSG_WARNING) << "Complex logic '" << name << "' has no " << source << " to ask yet; it answers 0";
  return 0;
}
int32_t GoalStart(const std::string&) { return NoSource("goalstart", "goal manager"); }
int32_t GoalDone(const std::string&) { return NoSource("goaldone", "goal manager"); }
int32_t GoalSetStart(const std::string&) { return NoSource("goalsetstart", "goal manager"); }
int32_t GoalSetDone(const std::string&) { return NoSource("goalsetdone", "goal manager"); }
int32_t Minigame(const std::string&) { return NoSource("minigame", "registry of open minigames"); }
// The global hint the in-game state picks now, by its place in the global
// hint table (from 1), when the argument is empty or names that hint.
int32_t GlobalHint(const std::string& a) {
  HOMStateServices& states = HOMStateServices::Get();
  const GlobalHintInfo* hint = states.PickGlobalHint(states.CurrentState());
  if (!hint) return 0;
  const std::string name = util::Trim(a);
  if (!name.empty() && !util::EqualsNoCase(name, hint->hint)) return 0;
  return hint->index + 1;
}
// A number, or a hint's place in the table (0 for a hint it does not hold).
int32_t GlobalHintCompare(const std::string& compared, const std::string&) {
  const std::string text = util::Trim(compared);
  // Numbers are tried first, so a hint whose name is itself a number cannot be reached by that
  // name.
  if (util::IsNumber(text)) return util::ReadInt(text);
  const GlobalHintData* table = GlobalHintData::Instance();
  for (int32_t i = 0; table && i < table->GetHintCount(); ++i) {
    const GlobalHintInfo* hint = table->GetHintAt(i);
    if (hint && util::EqualsNoCase(hint->hint, text)) return hint->index + 1;
  }
  return 0;
}
int32_t Room(const std::string& a, HOMRoom* room) { return room && util::EqualsNoCase(room->GetName(), a) ? 1 : 0; }
int32_t Popup(const std::string& a) {
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // Without a name this is a count that can be compared, as in popup > 1; with a name it is just 1
  // or 0.
  if (a.empty()) return popups.GetActiveCount();
  gameflow::UIPopup* popup = popups.FindPopup(a);
  return popup && ShownWithoutMovers(popup->panel) ? 1 : 0;
}
int32_t Widget(const std::string& a) {
  std::string panelName, child;
  util::SplitBracket(a, panelName, child, '[', ']');
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(panelName);
  // A child that is not found replaces the panel with null, so widget{panel[child]} answers 0
  // then, even if the panel itself is shown.
  if (panel && !child.empty()) panel = panel->FindChild(child);
  return ShownWithoutMovers(panel) ? 1 : 0;
}
int32_t CheckpointStatus(const std::string& a) {
  checkpoint::CheckpointManager* manager = Checkpoints();
  return manager && manager->IsReached(a, false, false) ? 1 : 0;
}
int32_t CheckpointReady(const std::string& a) {
  checkpoint::CheckpointManager* manager = Checkpoints();
  return manager && manager->IsAvailableByName(a, false, true) ? 1 : 0;
}
int32_t GameState(const std::string& a) {
  return util::EqualsNoCase(gameflow::GameFlowManager::Instance().GetCurrentStateName(), a) ? 1 : 0;
}
int32_t ItemGroup(const std::string& a) {
  std::string item, group;
  if (!SplitColon(a, item, group)) return 0;
  const ItemInfo* record = ItemRecord(item);
  // An item without a record is in no group, so a misspelled item name gives 0 without any
  // message.
  return record && record->IsInGroup(group) ? 1 : 0;
}
int32_t IsEqual(const std::string& a) {
  std::string x, y;
  return SplitColon(a, x, y) && util::EqualsNoCase(x, y) ? 1 : 0;
}
int32_t Contains(const std::string& a) {
  std::string x, y;
  // Empty halves are refused because a search for an empty string succeeds at position 0. The text
  // searched comes first: contains[Red Door:door] gives 1, and with the halves swapped it gives 0.
  if (!SplitColon(a, x, y) || x.empty() || y.empty()) return 0;
  return util::ToLower(x).find(util::ToLower(y)) != std::string::npos ? 1 : 0;
}

}  // namespace

// The first call builds the manager and, through its constructor, the whole table, so no setup has
// to come before the first evaluation.
HOMActionComplexLogicManager& HOMActionComplexLogicManager::Instance() {
  static HOMActionComplexLogicManager manager;
  return manager;
}

// The last argument reads the right side of a comparison. Null leaves it to the plain integer
// reading in EvaluateTerm, which suits tests whose right side can only be a number.
HOMActionComplexLogicManager::HOMActionComplexLogicManager() {
  Register("keyword", &Keyword, &KeywordCompare);
  Register("keylogic", &KeyLogic, nullptr);
  Register("inventory", &Inventory, &InventoryCompare);
  Register("found", &Found, nullptr);
  Register("version", &Version, nullptr);
  Register("achievement", &Achievement, nullptr);
  Register("achievcount", &AchievCount, nullptr);
  Register("tutorial", &Tutorial, nullptr);
  RegisterRoomFunction("exist", &Exist, nullptr);
  RegisterRoomFunction("visible", &Visible, nullptr);
  RegisterRoomFunction("correct", &Correct, nullptr);
  RegisterRoomFunction("volume", &Volume, nullptr);
  RegisterRoomFunction("rotation", &Rotation, nullptr);
  Register("chapter", &Chapter, nullptr);
  Register("goalstart", &GoalStart, nullptr);
  Register("goaldone", &GoalDone, nullptr);
  Register("goalsetstart", &GoalSetStart, nullptr);
  Register("goalsetdone", &GoalSetDone, nullptr);
  Register("globalhint", &GlobalHint, &GlobalHintCompare);
  Register("minigame", &Minigame, nullptr);
  RegisterRoomFunction("room", &Room, nullptr);
  Register("popup", &Popup, nullptr);
  Register("widget", &Widget, nullptr);
  Register("checkpoint_status", &CheckpointStatus, nullptr);
  Register("checkpoint_ready", &CheckpointReady, nullptr);
  Register("gamestate", &GameState, nullptr);
  Register("itemgroup", &ItemGroup, nullptr);
  Register("isequal", &IsEqual, nullptr);
  Register("contains", &Contains, nullptr);
}

// Merges registrations by name. Each call replaces only the function of its own kind, so one name
// can hold a room function beside a one-argument one. The comparison parser is shared by both, and
// the latest call sets it, even to null.
void HOMActionComplexLogicManager::Store(const std::string& name, OneArgFn oneArg, RoomFn roomFn,
                                         ParseCompareFn parseCompare, bool room) {
  if (name.empty()) return;
  LogicFuncInfo* info = functions_.Find(name);
  if (!info) {
    info = new LogicFuncInfo;
    functions_.Insert(name, info);
  }
  if (room) info->roomFn = roomFn;
  else info->oneArg = oneArg;
  info->parseCompare = parseCompare;
  // Registering null for the last function left takes the name out. EvaluateTerm depends on this:
  // an entry it finds has at least one function to call.
  if (!info->oneArg && !info->roomFn) functions_.Remove(name);
}

void HOMActionComplexLogicManager::Register(const std::string& name, OneArgFn oneArg, ParseCompareFn parseCompare) {
  Store(name, oneArg, nullptr, parseCompare, false);
}

void HOMActionComplexLogicManager::RegisterRoomFunction(const std::string& name, RoomFn roomFn,
                                                        ParseCompareFn parseCompare) {
  Store(name, nullptr, roomFn, parseCompare, true);
}

// The context must be a HOMRoom pointer or null, since it is cast back unchecked. For
// inventory[key] > 0 with two keys held, the left side splits into "inventory" and "key", the
// function gives 2, and 2 > 0 yields kLogicTrue.
int HOMActionComplexLogicManager::EvaluateTerm(const std::string& left, int op, const std::string& right,
                                               void* context) {
  HOMRoom* room = static_cast<HOMRoom*>(context);
  std::string name, argument;
  // Braces are looked for first so that an argument can contain square brackets of its own:
  // achievement{collector[5]} passes "collector[5]" on whole.
  if (left.find('{') != std::string::npos) util::SplitBracket(left, name, argument, '{', '}');
  else util::SplitBracket(left, name, argument, '[', ']');
  name = util::Trim(name);
  const LogicFuncInfo* info = Instance().Find(name);
  if (!info) {
    LOG(MSG_BADDATA) << "Unknown logic type '" << name << "' !!";
    // An unknown name is reported as an error and not as false, so that a negation in front of it
    // is not simply handed a false value to turn round.
    return util::kLogicError;
  }
  int32_t value = 0;
  // Prefers the function that matches whether there is a room, then falls back to the one that
  // exists. A room function can therefore be called with a null room and has to cope with it.
  if (room && info->roomFn) value = info->roomFn(argument, room);
  else if (!room && info->oneArg) value = info->oneArg(argument);
  else if (info->roomFn) value = info->roomFn(argument, room);
  else value = info->oneArg(argument);
  // The marker travels in the same integer as real results, so a logic function must not return
  // this value for anything but bad data.
  if (value == kBadData) {
    LOG(MSG_BADDATA) << "Bad data from expression: " << left;
    return util::kLogicError;
  }
  // Without an operator any value above zero is true; zero and negative values are false.
  if (op == util::kLogicBare) return value > 0 ? util::kLogicTrue : util::kLogicFalse;
  // A custom parser gets the right side even when it is empty, together with the argument, which
  // InventoryCompare needs to find the item's limit. Otherwise an empty right side counts as 0.
  const int32_t number = info->parseCompare ? info->parseCompare(right, argument)
                         : right.empty()    ? 0
                                            : util::ReadInt(right);
  bool holds = false;
  switch (op) {
    case util::kLogicEqual: holds = value == number; break;
    case util::kLogicNotEqual: holds = value != number; break;
    case util::kLogicGreater: holds = value > number; break;
    case util::kLogicLess: holds = value < number; break;
    case util::kLogicGreaterEqual: holds = value >= number; break;
    case util::kLogicLessEqual: holds = value <= number; break;
    default: return util::kLogicError;
  }
  return holds ? util::kLogicTrue : util::kLogicFalse;
}

// Callers get false both for a condition that does not hold and for one that cannot be evaluated.
// Only the log tells them apart, and an empty expression gives false without a message.
bool HOMActionComplexLogic::Evaluate(const std::string& expression, HOMRoom* room) {
  if (expression.empty()) return false;
  const int result = util::EvaluateLogic(expression, &HOMActionComplexLogicManager::EvaluateTerm, room, "^|");
  if (result == util::kLogicTrue) return true;
  if (result != util::kLogicFalse) LOG(MSG_BADDATA) << "Syntax error in expression: " << expression;
  return false;
}

void HOMActionComplexLogic::Run() {
  // Set before the checks, so the action ends in this one call on each path, including the ones
  // that log bad data.
  done = true;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Complex logic must have VAR1 set!!";
    return;
  }
  if (Var2().empty() && Var3().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Complex logic must have at least VAR2 or VAR3 set!!";
    return;
  }
  const bool holds = Evaluate(Var1(), room);
  const std::string& list = holds ? Var2() : Var3();
  // One of the two lists may be left out; when the result picks the missing one, nothing happens
  // and that is no error.
  if (list.empty()) return;
  // The item comes first when there is one, so the list runs on it even if a room is set too.
  if (item) item->RunActions(list);
  else if (room) room->RunActions(list, std::string(), false);
  else
    LOG(MSG_BADDATA) << RowName() << " Complex logic result is " << (holds ? "TRUE" : "FALSE")
                     << ", but no valid item or room for action!!";
}

HOMAction* HOMActionComplexLogic::Create(HOMItem* target, ActionInfo* row, HOMRoom* room) {
  return new HOMActionComplexLogic(target, row, room);
}

void HOMActionComplexLogic::RegisterKeyword(HOMActionFactory& factory) {
  factory.Register("COMPLEX_LOGIC", &HOMActionComplexLogic::Create, false);
}

}  // namespace hom
