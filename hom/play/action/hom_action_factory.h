#pragma once
// hom::HOMActionFactory: the keyword registry of action kinds. It turns one
// name, either an action list of the actions table (the rows sharing a
// Name) or an inline action written into a data field such as
// "SHOW_ITEM[$door|0.5]", into new actions aimed at their target items.
// Keywords are looked up without regard to case. The framework registers
// its kinds on first use; the game adds its own afterwards, and may replace
// a framework kind by registering the same keyword with replace set.

#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/core/hom_types.h"

namespace hom {

struct ActionInfo;
class HOMAction;

class HOMActionFactory {
 public:
  using Creator = HOMAction* (*)(HOMItem* target, ActionInfo* row, HOMRoom* room);

  struct CreateActionCB {
    std::string keyword;
    Creator creator = nullptr;
  };

  static HOMActionFactory& Instance();

  // With replace, an existing record of the keyword goes first; otherwise
  // the existing record stays and the new one is ignored.
  void Register(const std::string& keyword, Creator creator, bool replace);
  bool IsRegistered(const std::string& keyword) const { return kinds_.Contains(keyword); }
  // The registered keywords in registration order.
  std::vector<std::string> GetKeywords() const;

  // The framework's keyword table, in its order.
  static const char* const kKeywordTable[];
  static const size_t kKeywordTableSize;

  // Appends the new actions (not started) made from the list or inline
  // action; the default target stands for rows without an ItemID.
  std::vector<HOMAction*>& CreateActions(std::vector<HOMAction*>& out, const std::string& name, HOMRoom* room,
                                         HOMItem* defaultTarget);
  // Copies of the group's rows, or the one parsed inline row; the number
  // appended.
  int32_t ExpandGroup(const std::string& name, std::vector<ActionInfo>& out);
  // The inline grammar: KEYWORD[$item|Var1|Var2|Var3].
  static ActionInfo* ParseInlineAction(const std::string& text);
  // The row written in the inline grammar, so that ParseInlineAction gives
  // the same keyword, ItemID and Vars back (the Delay is left out). False
  // when a field cannot be written that way: a "|", brackets that do not
  // pair, blanks at its ends, a Var1 the grammar would read as an ItemID, or
  // a character the room's saved list of actions uses ("@", "{", "}").
  static bool FormatInlineAction(const ActionInfo& row, std::string& out);

 private:
  HOMActionFactory();
  num::NamedSet<CreateActionCB*> kinds_{true, true, false};
  // While the framework's kinds are collected, before they are registered
  // in the table's order.
  bool offering_ = false;
  std::vector<CreateActionCB> offered_;
};

// Registers the keywords of the framework's kinds that exist (called once by
// the factory's construction).
void RegisterItemActions(HOMActionFactory& factory);
void RegisterRoomActions(HOMActionFactory& factory);
void RegisterMacroAction(HOMActionFactory& factory);
void RegisterProgressActions(HOMActionFactory& factory);
// Complex logic, the logic tests and the progress-system actions.
void RegisterLogicActions(HOMActionFactory& factory);

}  // namespace hom
