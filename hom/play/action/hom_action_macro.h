#pragma once
// hom::ActionMacroData: the action-macro table ("infos/action_macros.lua",
// "ActionMacros"). A macro names a parameterised piece of action-list text
// once: every action list an item or a room runs passes through Expand
// before the action factory sees it, and each entry that calls a macro is
// replaced by the macro's text with the call's arguments put in for the
// placeholders %p1%, %p2:default% ... Several records may share a name: the
// call's argument count picks one. Macros do not nest.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/core/hom_types.h"
#include "hom/data/design_table.h"

namespace hom {

struct ActionMacroParam {
  int32_t number = 0;
  bool hasDefault = false;
  // Lower case, as the placeholders.
  std::string defaultText;
  // Every occurrence's whole placeholder, "%" to "%", lower case.
  std::vector<std::string> placeholders;
};

struct ActionMacroDef {
  std::string macro;
  int32_t defaultCount = 0;
  int32_t paramCount = 0;
  std::vector<ActionMacroParam> params;

  // False when the text is no valid macro (no placeholder, a placeholder
  // without its closing "%", a parameter without default after one with).
  bool Parse(const std::string& text);
};

struct ActionMacroSet {
  std::string name;
  std::vector<ActionMacroDef> definitions;
};

class ActionMacroData : public DesignTable<ActionMacroSet> {
 public:
  static ActionMacroData* Instance();
  void Load() override;

  // "$me" in the arguments stands for the item's name (empty without one).
  static std::vector<std::string> ExpandList(const std::string& list, const HOMItem* item);
  // The same with the room's name.
  static std::vector<std::string> ExpandRoomList(const std::string& list, const HOMRoom* room);
  std::vector<std::string> Expand(const std::string& list, const std::string& me);
  // True and the expansion when the entry called a macro; else false and
  // out equal to the entry.
  bool ExpandEntry(const std::string& entry, const std::string& me, std::string& out);

  bool IsEmpty() const { return empty_; }

 private:
  template <class T>
  friend T* InstanceOf();
  ActionMacroData();
  bool empty_ = true;
};

}  // namespace hom
