#pragma once
// Minigame rules: small plug-ins that change how a minigame plays without a
// kind of its own. A rule may veto or consume item clicks, keep the minigame
// busy, refuse leaving and draw over it, and it hears of correct and wrong
// moves, wins, resets and rounds. Rules are made by name through the rule
// factory from the minigame data's "Rules" text and the policy object's
// default rules; a minigame keeps them in its rule list and calls the list at
// fixed points of its life. The framework registers no rule kind of its own.

#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMMinigameRule {
 public:
  HOMMinigameRule(const std::string& ruleName, const std::string& ruleParams, HOMMinigameBase* owner)
      : minigame(owner), name(ruleName), params(ruleParams) {}
  virtual ~HOMMinigameRule() = default;
  HOMMinigameRule(const HOMMinigameRule&) = delete;
  HOMMinigameRule& operator=(const HOMMinigameRule&) = delete;

  virtual void Start() = 0;
  // A stopped rule is finished; the list deletes it.
  virtual void Stop() { finished = true; }
  virtual void Tick(float dt) { (void)dt; }
  virtual void Render(const math::Vec2& offset, float alpha) {
    (void)offset;
    (void)alpha;
  }
  virtual void RenderTop(const math::Vec2& offset, float alpha) {
    (void)offset;
    (void)alpha;
  }
  virtual bool AllowItemClick(HOMItem* item) {
    (void)item;
    return true;
  }
  virtual bool AllowLeave() { return true; }
  virtual bool IsIdle() { return true; }
  virtual bool IsBusy() { return false; }
  // An item the rule refuses to be clicked counts as busy.
  virtual bool IsItemBusy(HOMItem* item) { return !AllowItemClick(item); }
  // True when the rule used the click up.
  virtual bool HandleItemClick(HOMItem* item) {
    (void)item;
    return false;
  }
  virtual void OnItemCorrect(HOMItem* item) { (void)item; }
  virtual void OnItemWrong(HOMItem* item) { (void)item; }
  virtual void OnEmptyClick() {}
  virtual void OnWon() {}
  virtual void OnForced() {}
  virtual void OnReset(bool flag) { (void)flag; }
  virtual void OnStateLoaded() {}
  virtual void OnRoundWon() {}
  // Which of the minigame's passes draws the rule: above its UI or below.
  virtual bool DrawsAboveUI() { return true; }
  // Whether the rule plays together with a rule already in the list.
  virtual bool IsCompatible(HOMMinigameRule* other) {
    (void)other;
    return true;
  }

  HOMMinigameBase* minigame;
  std::string name;
  std::string params;
  bool finished = false;
};

// The rules of one minigame, in the order they were added; it owns them.
class HOMMinigameRuleList {
 public:
  explicit HOMMinigameRuleList(HOMMinigameBase* owner) : minigame_(owner) {}
  ~HOMMinigameRuleList() { Clear(); }
  HOMMinigameRuleList(const HOMMinigameRuleList&) = delete;
  HOMMinigameRuleList& operator=(const HOMMinigameRuleList&) = delete;

  // First to last.
  void Start();
  // Last to first, each stopped and deleted; the list is empty afterwards.
  void Stop();
  // Last to first; a rule finished after its tick is deleted at once.
  void Tick(float dt);
  // The rules that draw on the given side of the UI, first to last.
  void Render(const math::Vec2& offset, float alpha, bool aboveUI);
  void RenderTop(const math::Vec2& offset, float alpha, bool aboveUI);
  // Every rule allows it (asked last to first, up to the first refusal).
  bool AllowItemClick(HOMItem* item);
  // Some rule used the click up (asked last to first, up to the first).
  bool HandleItemClick(HOMItem* item);
  bool AllowLeave();
  bool IsIdle();
  bool IsBusy();
  bool IsItemBusy(HOMItem* item);
  // Told to every rule, first to last.
  void OnItemCorrect(HOMItem* item);
  void OnItemWrong(HOMItem* item);
  void OnEmptyClick();
  void OnWon();
  void OnForced();
  void OnReset(bool flag);
  void OnStateLoaded();
  void OnRoundWon();
  // Some rule's name is the text, ignoring case.
  bool HasRule(const std::string& text) const;
  // A rule text is a kind name with its parameters in square brackets
  // behind it. A name without parameters is added once; an unknown kind or
  // one that does not play with a rule of the list is logged and left out.
  void AddRule(const std::string& text);
  // Deletes every rule without stopping it.
  void Clear();

  HOMMinigameBase* GetMinigame() const { return minigame_; }
  const std::vector<HOMMinigameRule*>& GetRules() const { return rules_; }

 private:
  HOMMinigameBase* minigame_;
  std::vector<HOMMinigameRule*> rules_;
};

// Every rule kind by name, names matched ignoring case; made empty on first
// use. The game registers its kinds at start-up.
class HOMMinigameRuleFactory {
 public:
  using Factory = num::MetaFactory3<HOMMinigameRule, const std::string&, const std::string&, HOMMinigameBase*>;
  using Creator = Factory::Creator;

  static HOMMinigameRuleFactory& Instance();

  // With replace a present name takes the new creator; without, it keeps its
  // own. A null creator takes the name out.
  void Add(const std::string& name, Creator creator, bool replace);
  // A rule of the kind for the minigame, or null for a name not registered.
  HOMMinigameRule* Create(const std::string& name, const std::string& params, HOMMinigameBase* minigame) const;
  const Factory& GetKinds() const { return kinds_; }

 private:
  HOMMinigameRuleFactory() = default;
  Factory kinds_;
};

}  // namespace hom
