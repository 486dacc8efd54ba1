#pragma once
// The recipe animations: the pieces a minigame has taken in are its
// ingredients; whenever they satisfy a recipe of the named group of
// "infos/recipe.lua", the recipe's result actions run on its targets, and
// when a recipe stops holding its undo actions run. The minigame carries out
// every change to the pieces itself: these kinds only keep the books.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/data/combination_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"

namespace hom {

class HOMItem;
class HOMRoom;

class HOMMinigameRecipeAnimBase : public HOMMinigameItemAnim {
 public:
  HOMMinigameRecipeAnimBase(HOMMinigameBase* minigame, bool add);
  void Init() override;
  void Tick(float dt) override;
  bool IsBusy() override { return false; }

  virtual void Evaluate() = 0;
  virtual void OnResultItem(HOMItem* item, const RecipeEntry* recipe, bool correct);
  virtual void OnRoomResult(HOMRoom* room, const RecipeEntry* recipe, bool correct);

  // The recipes of the group the names satisfy, in file order.
  std::vector<const RecipeEntry*> FindMatches(const std::vector<std::string>& names) const;
  static bool StillHolds(const RecipeEntry* recipe, const std::vector<std::string>& names);
  static bool UsesItem(const RecipeEntry* recipe, const HOMItem* item);

  std::vector<const RecipeEntry*> applied;
  uint8_t dirty = 0;
  uint8_t addMode = 0;

 protected:
  // Applies what the names satisfy, then undoes what they no longer do.
  void EvaluateNames(const std::vector<std::string>& names);
  void ApplyRecipe(const RecipeEntry* recipe, bool again = false);
  void UndoRecipe(const RecipeEntry* recipe, bool again = false);
  // Applied recipes that use the item leave the list, newest first, without
  // their undo; true when any did.
  bool ForgetRecipesUsing(const HOMItem* item);
  const RecipeInfo* group = nullptr;

 private:
  void RunResult(const RecipeEntry* recipe, const std::string& actions, const std::string& targets, bool correct,
                 const char* what);
};

class HOMMinigameRecipeAnim : public HOMMinigameRecipeAnimBase {
 public:
  struct Ingredient {
    HOMItem* item = nullptr;
    std::string name;
  };
  struct BusyResult {
    HOMItem* item = nullptr;
    const RecipeEntry* recipe = nullptr;
  };
  HOMMinigameRecipeAnim(HOMMinigameBase* minigame, bool add, bool reset);
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateAdd(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateReset(HOMMinigameBase* minigame);

  void Stop() override { ingredients.clear(); }
  void Tick(float dt) override;
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool OnItemCorrect(HOMItem* item, int32_t flag) override;
  bool OnItemWrong(HOMItem* item, int32_t flag) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  void ItemPlaced(HOMItem* item, int32_t flag) override;
  bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;
  void Evaluate() override;
  void OnResultItem(HOMItem* item, const RecipeEntry* recipe, bool correct) override;

  bool Holds(const HOMItem* item) const;
  std::vector<std::string> Names() const;

  std::vector<Ingredient> ingredients;
  std::vector<BusyResult> busyResults;
  uint8_t resetMode = 0;

 protected:
  // True when the list changed.
  bool Take(HOMItem* item);
  bool Drop(HOMItem* item);
};

class HOMMinigameRecipeSelectAnim : public HOMMinigameRecipeAnim {
 public:
  HOMMinigameRecipeSelectAnim(HOMMinigameBase* minigame, bool add, bool reset);
  ~HOMMinigameRecipeSelectAnim() override;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateAdd(HOMMinigameBase* minigame);
  static HOMMinigameItemAnim* CreateReset(HOMMinigameBase* minigame);

  void Stop() override;
  bool AddItem(HOMItem*, int32_t, void*) override { return false; }
  bool OnItemCorrect(HOMItem*, int32_t) override { return false; }
  bool OnItemWrong(HOMItem*, int32_t) override { return false; }
  bool SwapItems(HOMItem*, HOMItem*, int32_t, int32_t, const math::Vec2&, const math::Vec2&, int32_t,
                 int32_t) override {
    return false;
  }
  void Evaluate() override;
  void OnItemClicked(HOMItem* item);

  std::vector<std::string> clickedNames;

 private:
  static void OnClicked(HOMItem* item, void* owner, intptr_t value);
  bool subscribed_ = false;
};

class HOMMinigameRecipeGroupAnim : public HOMMinigameRecipeAnimBase {
 public:
  explicit HOMMinigameRecipeGroupAnim(HOMMinigameBase* minigame) : HOMMinigameRecipeAnimBase(minigame, false) {}
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  void Stop() override { groups.clear(); }
  bool Notify(const std::string& kind, const std::string& name, int32_t flag, void* extra) override;
  bool NotifyPair(const std::string& kind, const std::string& nameA, const std::string& nameB, int32_t flagA,
                  int32_t flagB, int32_t c, int32_t d) override;
  void Evaluate() override { EvaluateNames(groups); }

  std::vector<std::string> groups;

 private:
  bool SetGroup(const std::string& name, bool complete);
};

}  // namespace hom
