#pragma once
// hom::HOMMinigameFactory: every minigame kind by name (the minigame data's
// "Type"), names matched ignoring case. The framework registers its kinds
// when the factory is first used, each family in the order of the kinds'
// table as the family is built; the game then registers its own and
// replaces framework kinds by registering their names with replace set.
// A kind may save its state under another kind's save-type name; the
// minigame save registry asks for it.

#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/core/hom_types.h"

namespace hom {

struct MinigameInfo;

class HOMMinigameFactory {
 public:
  using Creator = HOMMinigameBase* (*)(HOMRoom* room);
  struct MINIGAME_FUNC {
    std::string name;
    // Empty: the kind's own name.
    std::string saveTypeName;
    Creator creator = nullptr;
  };

  // Built on first use with the framework's kinds; gone at exit.
  static HOMMinigameFactory& Instance();

  HOMMinigameFactory(const HOMMinigameFactory&) = delete;
  HOMMinigameFactory& operator=(const HOMMinigameFactory&) = delete;

  // Nothing for an empty name; a present name takes the creator (and a
  // save-type name that is not empty) only with replace.
  void Add(const std::string& name, const std::string& saveTypeName, Creator creator, bool replace);
  void Add(const std::string& name, Creator creator, bool replace) { Add(name, std::string(), creator, replace); }
  // The kind made for the room, given its holder and then its record
  // (SetInfo); null for a name not registered or a creator that makes
  // nothing. The caller owns it.
  HOMMinigameBase* Create(const std::string& name, const MinigameInfo* info, HOMRoom* room,
                          HOMMinigameHolder* holder) const;
  // The kind's save-type name when it has one, else the name itself.
  std::string GetSaveTypeName(const std::string& name) const;
  const MINIGAME_FUNC* Find(const std::string& name) const { return kinds_.Find(name); }
  const num::NamedSet<MINIGAME_FUNC*>& GetKinds() const { return kinds_; }
  // The names the framework registers, in their order.
  static std::vector<std::string> FrameworkKindNames();

 private:
  HOMMinigameFactory();
  // The framework's kinds built so far, in the table's order, without
  // replace.
  void RegisterKinds();

  num::NamedSet<MINIGAME_FUNC*> kinds_{true, true, false};
};

}  // namespace hom
