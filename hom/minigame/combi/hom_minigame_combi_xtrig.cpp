/*
 * Spreads one click over a group of switches. OnPieceClick does the checks for the player's click,
 * GroupOf collects the switches from the entries' "trigger" and "group" parameters, and
 * ApplyTriggers sends each of them through OnPieceClick again with applying set, which hands the
 * click to Parent to step that one switch.
 */
#include "hom/minigame/combi/hom_minigame_combi_xtrig.h"

#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"

namespace hom {

namespace {

// The interaction manager's lock class that stops minigame clicks.
constexpr int32_t kGroupClickLock = 6;
constexpr char kGroupSeparators[] = ",;|:+";

// Puts back the earlier value rather than false, so nested scopes do not switch the flag off too
// soon.
struct FlagScope {
  bool& flag;
  bool was;
  explicit FlagScope(bool& f) : flag(f), was(f) { flag = true; }
  ~FlagScope() { flag = was; }
};

std::vector<std::string> GroupNames(const ItemListEntry* entry, const char* key) {
  std::vector<std::string> names;
  if (!entry) return names;
  util::Tokenize(names, entry->params.GetString(key), kGroupSeparators);
  for (std::string& name : names) name = util::Trim(name);
  return names;
}

bool InGroup(const ItemListEntry* entry, const std::string& group) {
  for (const std::string& name : GroupNames(entry, "group"))
    if (util::EqualsNoCase(name, group)) return true;
  return false;
}

}  // namespace

// A piece with a "trigger" is listed itself only if its own "group" is named there: trigger "a"
// with group "b" leaves the clicked switch unmoved. A switch that is in two of the named groups is
// listed once, so it does not step twice.
template <class Parent>
std::vector<HOMMinigameCombi::COMBI_ITEM*> HOMMinigameCombiGroupClicks<Parent>::GroupOf(const COMBI_ITEM& piece) {
  std::vector<COMBI_ITEM*> listed;
  const std::vector<std::string> groups = GroupNames(piece.entry, "trigger");
  if (groups.empty()) {
    listed.push_back(const_cast<COMBI_ITEM*>(&piece));
    return listed;
  }
  for (const std::string& group : groups) {
    if (group.empty()) continue;
    for (const auto& owned : this->pieces) {
      COMBI_ITEM* other = owned.get();
      if (!other->item || !other->entry) continue;
      bool already = false;
      for (const COMBI_ITEM* seen : listed) already = already || seen == other;
      if (!already && InGroup(other->entry, group)) listed.push_back(other);
    }
  }
  return listed;
}

template <class Parent>
int32_t HOMMinigameCombiGroupClicks<Parent>::ApplyTriggers(COMBI_ITEM* piece, bool alternate) {
  if (!piece || !piece->item) return 0;
  // Without the flag each click below would spread to its own group again, and a switch belonging
  // to the group it triggers would recurse without end.
  FlagScope scope(applying);
  for (COMBI_ITEM* listed : GroupOf(*piece)) {
    if (!listed->item) continue;
    HOMGameItem wrapper(nullptr, listed->item);
    OnPieceClick(&wrapper, alternate);
  }
  return 1;
}

template <class Parent>
int32_t HOMMinigameCombiGroupClicks<Parent>::OnPieceClick(HOMGameItem* click, bool alternate) {
  // Clicks made by a group, a hint, an automator or a forced finish are single steps and go
  // straight to Parent.
  if (applying || hinting || this->forced || !this->automators.empty()) return Parent::OnPieceClick(click, alternate);
  if (this->over || this->setupFailed || HOMInteractionManager::Instance().IsLocked(kGroupClickLock)) return 0;
  if (this->IsEndEffectRunning(false)) {
    this->FinishEndEffect(false);
    return 3;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (this->IsItemBusy(item, 0)) return 3;
  if (this->rules) {
    if (!this->rules->AllowItemClick(item)) return 3;
    if (this->rules->HandleItemClick(item)) return 1;
  }
  COMBI_ITEM* piece = this->FindPiece(item);
  if (!piece) return 0;
  // The lock is tested here for the clicked switch; the other members are left to Parent's own
  // handling.
  if (this->lockCorrect && this->IsPieceCorrect(*piece)) return 0;
  return ApplyTriggers(piece, alternate);
}

template <class Parent>
int32_t HOMMinigameCombiGroupClicks<Parent>::GiveHint(int32_t kind) {
  FlagScope scope(hinting);
  return Parent::GiveHint(kind);
}

// The template bodies live in this file, so each parent needs its instantiation here, matched by
// an extern declaration in the header.
template class HOMMinigameCombiGroupClicks<HOMMinigameCombi>;
template class HOMMinigameCombiGroupClicks<HOMMinigameCombiRotate>;

}  // namespace hom
