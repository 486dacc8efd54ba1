/*
 * Keeps the table from keyword to creator function and uses it to turn a name into actions. The
 * constructor first collects what the kinds' files offer and then registers it in a fixed order;
 * later calls to Register go straight into the table. CreateActions looks a name up in ActionData
 * and, if no group has it, parses the name itself as one inline action, and ExpandGroup resolves
 * names the same way but hands out row copies. ParseInlineAction and FormatInlineAction are the
 * two directions of one grammar, so a change to either must be matched in the other.
 */
#include "hom/play/action/hom_action_factory.h"

#include <iterator>
#include <memory>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/action_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_control.h"
#include "hom/play/action/hom_action_dialog.h"
#include "hom/play/action/hom_action_fx.h"
#include "hom/play/action/hom_action_genfx.h"
#include "hom/play/action/hom_action_hint.h"
#include "hom/play/action/hom_action_move.h"
#include "hom/play/action/hom_action_overlay.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// The registering functions get the factory as a parameter because a call to Instance() while the
// constructor runs would re-enter the initialization of this static, which is undefined behaviour.
HOMActionFactory& HOMActionFactory::Instance() {
  static HOMActionFactory factory;
  return factory;
}

// The framework's keywords in the order the keyword table gives them. The
// kinds' files offer their creators; the table decides the order in which
// they are registered, so a listing of the factory reads like the table.
// COMPLEX_LIGHT, COMPLEX_GEARS, START_GEAR and STOP_GEAR are the effects
// layer's, registered with its kinds after the framework's.
const char* const HOMActionFactory::kKeywordTable[] = {
    "GO_ROOM",          "SHOW_ITEM",          "HIDE_ITEM",          "DELETE_ITEM",
    "GLOW_ITEM",        "DEMO_GLOW",          "HINT_ITEM",          "HINT_ITEM_TUTORIAL",
    "START_MINIGAME",   "SET_KEYWORD",        "COMMIT_KEYWORDS",    "CLEAR_KEYWORDS",
    "ADD_INVENTORY",    "ADD_INVENTORY_INSTANT", "REMOVE_INVENTORY", "TEMP_REMOVE_INVENTORY",
    "SHOW_HINT",        "CLOSE_MINIGAME",     "SET_ANIMATION",      "CHANGE_ANIMATION",
    "START_DIALOG",     "START_DIALOG_HIDE",  "END_DIALOG",         "START_STORY",
    "START_STORY_FADE", "START_STORY_FADEOUT", "ADD_JOURNAL",       "SHOW_JOURNAL",
    "SET_ACTIVE",       "SET_VISIBLE",        "KILL_ITEM",          "ENABLE_HINTING",
    "ENABLE_SPARKLING", "ENABLE_GLOWING",     "RANDOM_ACTION",      "SET_TOOLTIP",
    "FORCE_TOOLTIP",    "CREATE_EFFECT",      "CREATE_EFFECT_CURSOR", "ADD_ROOMFX",
    "REMOVE_ROOMFX",    "TRIGGER_SOUND",      "START_CUTSCENE",     "CLEAR_MOUSE",
    "ROOM_ACTION",      "GROW_ITEM",          "SHRINK_ITEM",        "CLEAR_TOOLTIP",
    "MOVE_ITEM",        "MOVE_ITEM_RELATIVE", "MOVE_ITEM_WAYPOINT", "MOVE_ITEM_WAYPOINTSET",
    "ADD_REWARD",       "SET_CURSOR",         "HINT_WIDGET",        "HINT_WIDGET_TUTORIAL",
    "PLACE_ITEM",       "START_SCROLL",       "STOP_SCROLL",        "RESET_SCROLL",
    "START_PROMPT",     "START_YESNO",        "SET_STATE",          "START_GENPOPUP",
    "SET_ACHIEV_KEYWORD", "DROP_ACHIEV_KEYWORD", "START_ACHIEV_TIMER", "STOP_ACHIEV_TIMER",
    "INC_ACHIEV_COUNTER", "DEC_ACHIEV_COUNTER", "SET_ACHIEV_COUNTER", "START_CHAPTER",
    "ADD_TRIGGER",      "REMOVE_TRIGGER",     "FORCE_TRIGGER",      "SEND_STATE_SIGNAL",
    "PLAY_VIDEO",       "SYNC_TO_VIDEO",      "START_VIDEO_OVERLAY", "TRIGGER_ITEM",
    "SET_CHECKPOINT",   "ACTION_MACRO",       "SET_AMBIENT",        "CLEAR_AMBIENT",
    "SET_ENVIRONMENT",  "CLEAR_ENVIRONMENT",  "TELEPORT_HINT",      "START_INTERACT",
    "MINIGAME_SIGNAL",  "COMPLEX_LIGHT",      "COMPLEX_GEARS",      "START_GEAR",
    "STOP_GEAR",        "GEN_FX",             "ADD_SEQUENCE",       "START_FUNCTION",
};
const size_t HOMActionFactory::kKeywordTableSize = std::size(kKeywordTable);

HOMActionFactory::HOMActionFactory() {
  // Collected first, registered below in the table's order.
  offering_ = true;
  RegisterRoomActions(*this);
  RegisterItemActions(*this);
  RegisterMacroAction(*this);
  RegisterMoveActions(*this);
  RegisterProgressActions(*this);
  RegisterLogicActions(*this);
  RegisterHintActions(*this);
  RegisterControlActions(*this);
  RegisterDialogActions(*this);
  RegisterOverlayActions(*this);
  RegisterFxActions(*this);
  RegisterGenFXAction(*this);
  // Must be off before the registering below, or Register would put the kinds back into offered_
  // instead of kinds_.
  offering_ = false;
  std::vector<CreateActionCB> offered;
  offered.swap(offered_);
  // Registers the offers of one keyword and clears their creator to mark them as taken, so the
  // later passes skip them. If a keyword was offered twice, the first offer wins, since Register
  // is called without replace.
  auto take = [&](const std::string& keyword) {
    for (CreateActionCB& kind : offered) {
      if (!kind.creator || !util::EqualsNoCase(kind.keyword, keyword)) continue;
      Register(kind.keyword, kind.creator, false);
      kind.creator = nullptr;
    }
  };
  // A table keyword that nobody offered, such as COMPLEX_LIGHT, passes without a log line.
  for (const char* keyword : kKeywordTable) take(keyword);
  // Then the logic tests, and the complex logic last, each in the order
  // its file offers them.
  for (CreateActionCB& kind : offered) {
    if (kind.creator && !util::EqualsNoCase(kind.keyword, "COMPLEX_LOGIC")) Register(kind.keyword, kind.creator, false);
  }
  take("COMPLEX_LOGIC");
}

std::vector<std::string> HOMActionFactory::GetKeywords() const {
  std::vector<std::string> out;
  for (int i = 0; i < kinds_.Count(); ++i) out.emplace_back(kinds_.GetNameAt(i));
  return out;
}

// An empty keyword or a null creator is ignored without a message. While offering_ is set nothing
// is checked for duplicates; that happens when the collected kinds come through here a second
// time.
void HOMActionFactory::Register(const std::string& keyword, Creator creator, bool replace) {
  if (keyword.empty() || !creator) return;
  if (offering_) {
    offered_.push_back(CreateActionCB{keyword, creator});
    return;
  }
  if (kinds_.Contains(keyword)) {
    if (!replace) return;
    kinds_.Remove(keyword, true);
  }
  kinds_.Insert(keyword, new CreateActionCB{keyword, creator});
}

// Never returns null, and the caller owns the row. "SHOW_ITEM[$door|0.5]" gives the action
// SHOW_ITEM, the itemID "door" and var1 "0.5".
ActionInfo* HOMActionFactory::ParseInlineAction(const std::string& text) {
  auto* row = new ActionInfo;
  row->name = text;
  // Not above zero, so CreateActions leaves the delay of the new action untouched.
  row->delay = -1.0f;
  const size_t open = text.find('[');
  // The last closing bracket ends the fields, so "A[b[c]]" has the single field "b[c]". Text after
  // that bracket is dropped.
  const size_t close = text.rfind(']');
  // Without a usable pair of brackets, or with nothing before the first one, the whole text serves
  // as the keyword.
  if (open == std::string::npos || open == 0 || close == std::string::npos || close <= open) {
    row->action = text;
    return row;
  }
  row->action = text.substr(0, open);
  std::vector<std::string> fields;
  const std::string inner = text.substr(open + 1, close - open - 1);
  size_t from = 0;
  for (;;) {
    const size_t bar = inner.find('|', from);
    // Empty fields are kept, since the position decides which Var a field fills: "A[|x]" leaves
    // var1 empty and puts "x" into var2.
    fields.push_back(util::Trim(std::string_view(inner).substr(from, bar == std::string::npos ? std::string::npos
                                                                                               : bar - from)));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  size_t next = 0;
  // Only the first field can name an item, and a lone "$" is too short for that and stays var1.
  if (!fields.empty() && fields[0].size() >= 2 && fields[0][0] == '$') {
    row->itemID = fields[0].substr(1);
    next = 1;
  }
  std::string* vars[] = {&row->var1, &row->var2, &row->var3};
  for (std::string* var : vars) {
    // Missing fields leave their Vars empty; fields beyond the third Var are dropped.
    if (next >= fields.size()) break;
    *var = fields[next++];
  }
  return row;
}

namespace {

// Whether the text can stand as a field of an inline action read back from a
// room's saved list of actions. Inside the action's brackets a list is not
// cut, so blanks and commas may stand there; the keyword itself stands
// outside them.
bool FitsInline(std::string_view text, bool keyword) {
  // ParseInlineAction trims each field, so blanks at the ends would not come back.
  if (text != util::Trim(text)) return false;
  int32_t depth = 0;
  for (char c : text) {
    if (c == '|' || c == '@' || c == '{' || c == '}') return false;
    if (keyword && (c == '[' || c == ']' || c == '(' || c == ')' || c == ' ' || c == '\t' || c == ',' || c == ';'))
      return false;
    if (c == '[' || c == '(') ++depth;
    // Going below zero refuses text such as ")(", whose brackets match in number but not in order.
    if ((c == ']' || c == ')') && --depth < 0) return false;
  }
  return depth == 0;
}

}  // namespace

// Use out only after a true result: a field refused in the last loop leaves it half written.
bool HOMActionFactory::FormatInlineAction(const ActionInfo& row, std::string& out) {
  if (row.action.empty() || !FitsInline(row.action, true)) return false;
  std::vector<std::string> fields;
  // With an ItemID in front, Var1 is the second field and may start with "$"; without one it would
  // be read back as the ItemID.
  if (!row.itemID.empty()) fields.push_back("$" + row.itemID);
  else if (row.var1.size() >= 2 && row.var1[0] == '$') return false;
  // Empty Vars go in as well to hold the places of later ones; only those at the end are cut. Var2
  // "b" alone is written as "[|b]", Var1 "a" alone as "[a]".
  for (const std::string* var : {&row.var1, &row.var2, &row.var3}) fields.push_back(*var);
  while (!fields.empty() && fields.back().empty()) fields.pop_back();
  out = row.action;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (!FitsInline(fields[i], false)) return false;
    out += i == 0 ? "[" : "|";
    out += fields[i];
  }
  if (!fields.empty()) out += "]";
  return true;
}

// The rows are copied, so the caller may change them without touching the actions table. A missing
// table counts as a name not found, and the name is then parsed as an inline action.
int32_t HOMActionFactory::ExpandGroup(const std::string& name, std::vector<ActionInfo>& out) {
  ActionData* table = ActionData::Instance();
  if (const ActionGroup* group = table ? table->Find(name) : nullptr) {
    for (const auto& row : group->actions) out.push_back(*row);
    return static_cast<int32_t>(group->actions.size());
  }
  std::unique_ptr<ActionInfo> row(ParseInlineAction(name));
  out.push_back(*row);
  return 1;
}

std::vector<HOMAction*>& HOMActionFactory::CreateActions(std::vector<HOMAction*>& out, const std::string& name,
                                                         HOMRoom* room, HOMItem* defaultTarget) {
  ActionData* table = ActionData::Instance();
  const ActionGroup* group = table ? table->Find(name) : nullptr;
  if (HOMActionRegistry::trace) LOG_TO_FILE(MSG_COMMENT) << " *** ACTION: " << name << " [INIT]";
  // An inline action's row exists only for the action made from it.
  std::unique_ptr<ActionInfo> inlineRow;
  std::vector<ActionInfo*> rows;
  if (group) {
    for (const auto& row : group->actions) rows.push_back(row.get());
  } else {
    inlineRow.reset(ParseInlineAction(name));
    rows.push_back(inlineRow.get());
  }
  for (ActionInfo* row : rows) {
    const CreateActionCB* kind = kinds_.Find(row->action);
    if (!kind) {
      // "none" and "nil" are accepted ways to write no action and are skipped quietly. An unknown
      // keyword is logged, and the remaining rows are still made.
      if (!util::EqualsNoCase(row->action, "none") && !util::EqualsNoCase(row->action, "nil"))
        LOG(MSG_BADDATA) << "Unrecognized action type '" << row->action << "' !! in the list '" << name << "'"
                         << ActionSource(row, defaultTarget, room);
      continue;
    }
    HOMItem* target = defaultTarget;
    // An ItemID that is not found, or a null room, does not fall back to the default target: the
    // action is still created, with a null target, and has to cope with that itself.
    if (!row->itemID.empty()) {
      target = room ? room->FindItem(row->itemID, true) : nullptr;
      if (!target)
        LOG(MSG_BADDATA) << row->name << " could not find ItemID " << row->itemID
                         << ActionSource(row, defaultTarget, room);
    }
    HOMAction* action = kind->creator(target, row, room);
    if (!action) continue;
    // The inline row passes to the action only once there is one. If the keyword was unknown or
    // the creator gave null, inlineRow still owns the row and frees it on return. Rows of a group
    // stay with the table.
    if (inlineRow && row == inlineRow.get()) {
      action->ownsInfo = true;
      inlineRow.release();
    }
    if (row->delay > 0.0f) action->delay = math::Counter(row->delay, row->delay);
    action->groupName = name;
    // The spelling the kind was registered with, which can differ in case from the one in the row.
    action->typeName = kind->keyword;
    out.push_back(action);
  }
  return out;
}

}  // namespace hom
