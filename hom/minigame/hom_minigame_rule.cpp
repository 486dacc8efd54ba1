/*
 * Runs a minigame's rules as one: the list passes calls on to its rules and joins their answers,
 * and the factory turns a kind name into a new rule. A rule enters through AddRule and leaves
 * through Stop, Clear or the tick that finished it, where the list deletes it. Those removals work
 * by index or on a swapped-out vector. The notifications walk the vector directly, so a rule must
 * not add or remove rules from within them.
 */
#include "hom/minigame/hom_minigame_rule.h"

#include "base/log.h"
#include "core/string_util.h"

namespace hom {

// ---- the list

void HOMMinigameRuleList::Start() {
  // A rule added while the others start waits for the next start.
  const size_t count = rules_.size();
  // The second test covers a Start that takes rules out: count was read before, and the list may
  // be shorter by now.
  for (size_t i = 0; i < count && i < rules_.size(); ++i) rules_[i]->Start();
}

void HOMMinigameRuleList::Stop() {
  std::vector<HOMMinigameRule*> stopping;
  // The rules are moved out first, so a Stop that calls back into the list finds it empty.
  stopping.swap(rules_);
  for (size_t i = stopping.size(); i-- > 0;) {
    stopping[i]->Stop();
    delete stopping[i];
  }
}

void HOMMinigameRuleList::Tick(float dt) {
  // The test comes before the step down, which an unsigned index needs: three rules give 2, 1, 0,
  // and an empty list never enters the body.
  for (size_t i = rules_.size(); i-- > 0;) {
    // A rule's tick may have taken rules out of the list.
    if (i >= rules_.size()) continue;
    HOMMinigameRule* rule = rules_[i];
    rule->Tick(dt);
    if (!rule->finished) continue;
    // The rule is searched for by its pointer, since its own tick may have shifted the list and i
    // may name another rule now. It is erased before the delete, so the list doesn't hold a dead
    // pointer.
    for (size_t j = 0; j < rules_.size(); ++j) {
      if (rules_[j] != rule) continue;
      rules_.erase(rules_.begin() + static_cast<std::ptrdiff_t>(j));
      break;
    }
    delete rule;
  }
}

void HOMMinigameRuleList::Render(const math::Vec2& offset, float alpha, bool aboveUI) {
  for (HOMMinigameRule* rule : rules_)
    if (rule->DrawsAboveUI() == aboveUI) rule->Render(offset, alpha);
}

void HOMMinigameRuleList::RenderTop(const math::Vec2& offset, float alpha, bool aboveUI) {
  for (HOMMinigameRule* rule : rules_)
    if (rule->DrawsAboveUI() == aboveUI) rule->RenderTop(offset, alpha);
}

bool HOMMinigameRuleList::AllowItemClick(HOMItem* item) {
  for (size_t i = rules_.size(); i-- > 0;)
    if (!rules_[i]->AllowItemClick(item)) return false;
  return true;
}

bool HOMMinigameRuleList::HandleItemClick(HOMItem* item) {
  for (size_t i = rules_.size(); i-- > 0;)
    if (rules_[i]->HandleItemClick(item)) return true;
  return false;
}

bool HOMMinigameRuleList::AllowLeave() {
  for (HOMMinigameRule* rule : rules_)
    if (!rule->AllowLeave()) return false;
  return true;
}

bool HOMMinigameRuleList::IsIdle() {
  for (HOMMinigameRule* rule : rules_)
    if (!rule->IsIdle()) return false;
  return true;
}

bool HOMMinigameRuleList::IsBusy() {
  for (HOMMinigameRule* rule : rules_)
    if (rule->IsBusy()) return true;
  return false;
}

bool HOMMinigameRuleList::IsItemBusy(HOMItem* item) {
  for (HOMMinigameRule* rule : rules_)
    if (rule->IsItemBusy(item)) return true;
  return false;
}

void HOMMinigameRuleList::OnItemCorrect(HOMItem* item) {
  for (HOMMinigameRule* rule : rules_) rule->OnItemCorrect(item);
}

void HOMMinigameRuleList::OnItemWrong(HOMItem* item) {
  for (HOMMinigameRule* rule : rules_) rule->OnItemWrong(item);
}

void HOMMinigameRuleList::OnEmptyClick() {
  for (HOMMinigameRule* rule : rules_) rule->OnEmptyClick();
}

void HOMMinigameRuleList::OnWon() {
  for (HOMMinigameRule* rule : rules_) rule->OnWon();
}

void HOMMinigameRuleList::OnForced() {
  for (HOMMinigameRule* rule : rules_) rule->OnForced();
}

void HOMMinigameRuleList::OnReset(bool flag) {
  for (HOMMinigameRule* rule : rules_) rule->OnReset(flag);
}

void HOMMinigameRuleList::OnStateLoaded() {
  for (HOMMinigameRule* rule : rules_) rule->OnStateLoaded();
}

void HOMMinigameRuleList::OnRoundWon() {
  for (HOMMinigameRule* rule : rules_) rule->OnRoundWon();
}

bool HOMMinigameRuleList::HasRule(const std::string& text) const {
  for (const HOMMinigameRule* rule : rules_)
    if (util::EqualsNoCase(rule->name, text)) return true;
  return false;
}

void HOMMinigameRuleList::AddRule(const std::string& text) {
  // The whole text, parameters included, is compared with the names present. With a rule named "a"
  // in the list, "a" is turned away while "a[1]" goes on.
  if (text.empty() || HasRule(text)) return;
  std::string name;
  std::string params;
  util::SplitBracket(text, name, params, '[', ']');
  HOMMinigameRule* rule = HOMMinigameRuleFactory::Instance().Create(name, params, minigame_);
  if (!rule) {
    LOG(MSG_WARNING) << "Could not create rule '" << text << "' !!";
    return;
  }
  // The new rule is the one asked about the others. On a refusal it has to be deleted here,
  // because the list has not taken it over yet.
  for (HOMMinigameRule* present : rules_) {
    if (rule->IsCompatible(present)) continue;
    LOG(MSG_WARNING) << "Could not add rule '" << text << "', not compatible with rule '" << present->name << "' !!";
    delete rule;
    return;
  }
  rules_.push_back(rule);
}

void HOMMinigameRuleList::Clear() {
  std::vector<HOMMinigameRule*> gone;
  gone.swap(rules_);
  for (HOMMinigameRule* rule : gone) delete rule;
}

// ---- the factory

HOMMinigameRuleFactory& HOMMinigameRuleFactory::Instance() {
  static HOMMinigameRuleFactory factory;
  return factory;
}

void HOMMinigameRuleFactory::Add(const std::string& name, Creator creator, bool replace) {
  if (!creator) {
    kinds_.Set(name, nullptr);
    return;
  }
  kinds_.AddOrReplace(name, creator, replace);
}

HOMMinigameRule* HOMMinigameRuleFactory::Create(const std::string& name, const std::string& params,
                                                HOMMinigameBase* minigame) const {
  const Creator creator = kinds_.GetCreator(name);
  return creator ? creator(name, params, minigame) : nullptr;
}

}  // namespace hom
