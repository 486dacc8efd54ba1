#pragma once
// "recipe_layout": the steps of a drawing or tracing minigame. The minigame
// reports layout pieces (a place and a type) as added, correct or no longer
// correct; a step of the named recipe of "infos/layoutrecipes.lua" is done
// once more than its share of its pieces are correct, and runs its result
// then, its undo when it stops being done.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/data/design_table.h"
#include "hom/minigame/hom_minigame_item_anim.h"

namespace hom {

struct LayoutRecipeStep {
  int32_t type = 0;
  std::string resultAction;
  std::string resultTarget;
  std::string undoAction;
  std::string undoTarget;
  float correctRatio = 0.0f;
};

struct LayoutRecipe {
  std::string name;
  std::vector<std::unique_ptr<LayoutRecipeStep>> steps;
};

class LayoutRecipeData : public DesignTable<LayoutRecipe> {
 public:
  static LayoutRecipeData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  LayoutRecipeData();
};

class HOMMinigameLayoutRecipeAnim : public HOMMinigameItemAnim {
 public:
  struct PieceEntry {
    float x = 0.0f;
    float y = 0.0f;
    int32_t type = 0;
    uint8_t correct = 0;
  };
  struct StepState {
    const LayoutRecipeStep* step = nullptr;
    std::vector<std::unique_ptr<PieceEntry>> pieces;
    uint8_t done = 0;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
  void Init() override;
  void Stop() override {}
  bool IsBusy() override { return false; }
  bool RecipeCommand(const std::string& command, int32_t flag, const RecipePiece& piece) override;

  const LayoutRecipe* recipe = nullptr;
  std::vector<std::unique_ptr<StepState>> steps;

 private:
  StepState* StateFor(int32_t type);
  static PieceEntry* EntryFor(StepState& state, const RecipePiece& piece);
  static bool Recompute(StepState& state);
  void AddPiece(const RecipePiece& piece, bool correct);
  void SetCorrect(const RecipePiece& piece, bool value);
  void ResetAll();
  void ApplyStep(const LayoutRecipeStep& step, bool result);
};

}  // namespace hom
