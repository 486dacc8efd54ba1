/*
 * Loads named action macros from a Lua table and replaces macro calls in action lists with the
 * text they stand for. Parse finds the numbered placeholders of one macro text, and Load gathers
 * the definitions of equal name in one sorted set. Expand splits a list and gives each entry to
 * ExpandEntry, which picks a definition and fills in the arguments. The ACTION_MACRO action builds
 * an entry in the same "name[arguments]" form and hands it to the item or room to run.
 */
#include "hom/play/action/hom_action_macro.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/action_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// Delimiters between these pairs do not split, so "A[x,y];B" yields "A[x,y]" and "B" and the
// arguments stay with their entry.
constexpr std::string_view kMacroPairs = "[](){}";

// Splits at the delimiters outside bracket pairs; pieces trimmed, empty ones
// dropped.
std::vector<std::string> SplitMacroList(std::string_view text, std::string_view delimiters) {
  std::vector<std::string> out;
  util::Tokenize(out, text, delimiters, true, kMacroPairs);
  return out;
}

}  // namespace

// Collects the placeholders "%p1%", "%p2:default%" and so on, counting up from 1 until a number is
// not found. "A[%p1%];B[%p2:5%]" gives a paramCount of 2 and a defaultCount of 1. A text without a
// first parameter returns false, as does a malformed placeholder.
bool ActionMacroDef::Parse(const std::string& text) {
  macro = text;
  params.clear();
  defaultCount = paramCount = 0;
  const std::string lower = util::ToLower(text);
  bool anyDefault = false;
  for (int32_t n = 1;; ++n) {
    const std::string head = "%p" + std::to_string(n);
    size_t at = lower.find(head);
    if (at == std::string::npos) break;
    // Points into params, which is sound because the vector grows only once per number, just
    // before the pointer is set.
    ActionMacroParam* param = nullptr;
    while (at != std::string::npos) {
      const size_t close = lower.find('%', at + 1);
      if (close == std::string::npos) return false;
      const std::string placeholder = lower.substr(at, close - at + 1);
      std::vector<std::string> pieces;
      util::TokenizeSpec spec;
      spec.text = std::string_view(placeholder).substr(1, placeholder.size() - 2);
      spec.delimiters = ":";
      spec.quotePairs = kMacroPairs;
      spec.trim = true;
      spec.keepEmpty = true;
      util::TokenizeWith(pieces, spec);
      // Built by appending: GCC 12 warns falsely about a literal + a temporary.
      std::string expected = "p";
      expected += std::to_string(n);
      if (pieces.empty() || !util::EqualsNoCase(pieces[0], expected)) return false;
      // The first occurrence of a number decides about its default; later ones only add their
      // spelling to the placeholders.
      if (!param) {
        ActionMacroParam made;
        made.number = n;
        if (pieces.size() > 1 && !pieces[1].empty()) {
          made.hasDefault = true;
          // "nil" gives a default that is an empty text, whereas nothing after the colon means no
          // default at all.
          made.defaultText = util::EqualsNoCase(pieces[1], "nil") ? std::string() : pieces[1];
        }
        // Parameters with defaults must come last, so that the given arguments fill the first
        // numbers without gaps.
        if (!made.hasDefault && anyDefault) return false;
        if (made.hasDefault) {
          anyDefault = true;
          ++defaultCount;
        }
        ++paramCount;
        params.push_back(made);
        param = &params.back();
      }
      param->placeholders.push_back(placeholder);
      at = lower.find(head, close + 1);
    }
  }
  return paramCount > 0;
}

ActionMacroData::ActionMacroData() : DesignTable("infos/action_macros.lua", "ActionMacros") {
  // The rows are copied into definitions by Load, so the script state can be closed right after
  // it.
  Load();
  CloseState();
}

ActionMacroData* ActionMacroData::Instance() { return InstanceOf<ActionMacroData>(); }

void ActionMacroData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    const std::string name = ReadText(e, "Name");
    const std::string text = ReadText(e, "Macro");
    if (name.empty() || text.empty()) return;
    ActionMacroDef definition;
    if (!definition.Parse(text)) {
      LOG(MSG_BADDATA) << "Failed to parse macro string: " << text;
      return;
    }
    // Rows with the same name become alternative definitions in one set and do not replace each
    // other.
    ActionMacroSet* set = Find(name);
    if (!set) {
      set = new ActionMacroSet;
      set->name = name;
      if (!Accept(name, set)) return;
    }
    set->definitions.push_back(std::move(definition));
  });
  empty_ = GetRecords().IsEmpty();
  for (ActionMacroSet* set : GetRecords()) {
    // ExpandEntry searches from the back, so this order puts definitions with more parameters
    // first in line. Among full ties the stable sort keeps the table order, and the later row
    // wins.
    std::stable_sort(set->definitions.begin(), set->definitions.end(),
                     [](const ActionMacroDef& a, const ActionMacroDef& b) {
                       if (a.paramCount != b.paramCount) return a.paramCount < b.paramCount;
                       return a.defaultCount < b.defaultCount;
                     });
  }
}

std::vector<std::string> ActionMacroData::ExpandList(const std::string& list, const HOMItem* item) {
  // A null item gives an empty name, which then stands in for "$me".
  return Instance()->Expand(list, item ? item->Name : std::string());
}

std::vector<std::string> ActionMacroData::ExpandRoomList(const std::string& list, const HOMRoom* room) {
  return Instance()->Expand(list, room ? room->GetName() : std::string());
}

// Entries that are no macro, or that match no definition, pass through unchanged. The pieces of an
// expansion are not expanded again here.
std::vector<std::string> ActionMacroData::Expand(const std::string& list, const std::string& me) {
  std::vector<std::string> out;
  for (const std::string& token : SplitMacroList(list, " ,;")) {
    std::string expansion;
    if (!ExpandEntry(token, me, expansion)) {
      out.push_back(token);
      continue;
    }
    for (std::string& piece : SplitMacroList(expansion, " ,;")) out.push_back(std::move(piece));
  }
  return out;
}

bool ActionMacroData::ExpandEntry(const std::string& entry, const std::string& me, std::string& out) {
  // Set first, so that out holds the unchanged entry on each path that returns false.
  out = entry;
  if (empty_ || entry.empty()) return false;
  std::string name, argumentText;
  util::SplitBracket(entry, name, argumentText, '[', ']');
  const ActionMacroSet* set = Find(name);
  if (!set || set->definitions.empty()) return false;
  std::vector<std::string> arguments;
  if (!argumentText.empty()) arguments = SplitMacroList(argumentText, ",;|+");
  // Replaced only where "$me" is the whole argument, in any letter case, not where it is part of a
  // longer text.
  for (std::string& argument : arguments)
    if (util::EqualsNoCase(argument, "$me")) argument = me;
  const auto count = static_cast<int32_t>(arguments.size());
  for (auto it = set->definitions.rbegin(); it != set->definitions.rend(); ++it) {
    if (it->paramCount - it->defaultCount != count) continue;
    std::string copy = it->macro;
    for (const ActionMacroParam& param : it->params) {
      const std::string& value =
          param.number <= count ? arguments[static_cast<size_t>(param.number - 1)] : param.defaultText;
      // A placeholder used twice is listed twice, and each round replaces the first occurrence
      // still left.
      for (const std::string& placeholder : param.placeholders) {
        const size_t at = copy.find(placeholder);
        if (at != std::string::npos) copy.replace(at, placeholder.size(), value);
      }
    }
    out = copy;
    return true;
  }
  LOG(MSG_BADDATA) << "Could not find matching macro for action '" << name << "' with parameters '" << argumentText
                   << "' !!";
  return false;
}

// ---------------------------------------------------------------- ACTION_MACRO

namespace {

class HOMActionMacro : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override {
    done = true;
    if (!item && !room) {
      LOG(MSG_BADDATA) << RowName() << " Action Macro needs a valid item or room!!";
      return;
    }
    if (Var1().empty()) {
      LOG(MSG_BADDATA) << RowName() << "Action Macro needs at least Var1 set!!";
      return;
    }
    // Var1 "Name" with Var2 "a,b" becomes "Name[a,b]"; without Var2 the name stands alone.
    const std::string entry = Var2().empty() ? Var1() : Var1() + "[" + Var2() + "]";
    if (item) item->RunActions(entry);
    else room->RunActions(entry, std::string(), false);
  }
};

}  // namespace

void RegisterMacroAction(HOMActionFactory& factory) {
  factory.Register(
      "ACTION_MACRO", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionMacro(t, r, m); },
      false);
}

}  // namespace hom
