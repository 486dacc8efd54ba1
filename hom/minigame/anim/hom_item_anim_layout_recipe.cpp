/*
 * Tracks which pieces of each recipe step are correct and runs the step's result or undo actions
 * when the step becomes done or stops being done. The table turns script entries into recipes; an
 * animation then finds its recipe by name and keeps one state per step. A command reaches a state
 * through the piece's type and an entry through its place. A piece has to be added before it can
 * be marked, and apart from the undo run for every step at the start, actions run only when a
 * step's done flag flips.
 */
#include "hom/minigame/anim/hom_item_anim_layout_recipe.h"

#include <cmath>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// ---- the table

LayoutRecipeData::LayoutRecipeData() : DesignTable("infos/layoutrecipes.lua", "LayoutRecipes") {
  Load();
  CloseState();
}

LayoutRecipeData* LayoutRecipeData::Instance() { return InstanceOf<LayoutRecipeData>(); }

void LayoutRecipeData::Load() { LoadByEntries(); }

void LayoutRecipeData::ReadEntry(const script::LuaObject& e) {
  // Entries with the same Name build one recipe: the first creates it, and each one, the first
  // included, appends a step in the order read. An entry without a name is dropped.
  const std::string name = ReadText(e, "Name");
  if (name.empty()) return;
  LayoutRecipe* recipe = Find(name);
  if (!recipe) {
    recipe = new LayoutRecipe;
    recipe->name = name;
    if (!Accept(name, recipe)) return;
  }
  auto step = std::make_unique<LayoutRecipeStep>();
  step->type = script::ReadInt(e, "Type", 0);
  step->resultAction = ReadText(e, "ResultAction");
  step->resultTarget = ReadText(e, "ResultTarget");
  step->undoAction = ReadText(e, "UndoAction");
  step->undoTarget = ReadText(e, "UndoTarget");
  step->correctRatio = script::ReadFloat(e, "CorrectRatio", 0.0f);
  recipe->steps.push_back(std::move(step));
}

// ---- recipe_layout

HOMMinigameItemAnim* HOMMinigameLayoutRecipeAnim::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameLayoutRecipeAnim(minigame);
}

void HOMMinigameLayoutRecipeAnim::Init() {
  if (params.empty()) {
    LOG(MSG_BADDATA) << "Layout recipeanim doesn't have valid data!";
    return;
  }
  recipe = LayoutRecipeData::Instance()->Find(params);
  if (!recipe) {
    LOG(MSG_BADDATA) << "Layout recipeanim cannot find data: " << params;
    return;
  }
  for (const auto& step : recipe->steps) {
    auto state = std::make_unique<StepState>();
    // The state only borrows the table's step, so the table entry has to outlive this animation.
    state->step = step.get();
    steps.push_back(std::move(state));
  }
  // The scene starts with every step not done.
  for (const auto& step : recipe->steps) ApplyStep(*step, false);
}

bool HOMMinigameLayoutRecipeAnim::RecipeCommand(const std::string& command, int32_t, const RecipePiece& piece) {
  if (util::EqualsNoCase(command, "reset_all")) {
    ResetAll();
    return true;
  }
  if (util::EqualsNoCase(command, "add")) {
    AddPiece(piece, false);
    return true;
  }
  if (util::EqualsNoCase(command, "add_correct")) {
    AddPiece(piece, true);
    return true;
  }
  if (util::EqualsNoCase(command, "correct")) {
    SetCorrect(piece, true);
    return true;
  }
  if (util::EqualsNoCase(command, "remove")) {
    SetCorrect(piece, false);
    return true;
  }
  return false;
}

HOMMinigameLayoutRecipeAnim::StepState* HOMMinigameLayoutRecipeAnim::StateFor(int32_t type) {
  // The first step of a type takes its pieces, so types need to be unique within a recipe for each
  // step to be reachable.
  for (auto& state : steps)
    if (state->step->type == type) return state.get();
  return nullptr;
}

HOMMinigameLayoutRecipeAnim::PieceEntry* HOMMinigameLayoutRecipeAnim::EntryFor(StepState& state,
                                                                              const RecipePiece& piece) {
  // The tolerance on each axis lets a place that was computed twice, with slightly different float
  // rounding, still find its entry.
  for (auto& entry : state.pieces)
    if (std::fabs(entry->x - piece.x) <= 0.00001f && std::fabs(entry->y - piece.y) <= 0.00001f) return entry.get();
  return nullptr;
}

bool HOMMinigameLayoutRecipeAnim::Recompute(StepState& state) {
  // A step without pieces is never done; leaving here also avoids dividing by zero below.
  if (state.pieces.empty()) {
    state.done = 0;
    return false;
  }
  size_t correct = 0;
  for (const auto& entry : state.pieces) correct += entry->correct ? 1 : 0;
  const float share = static_cast<float>(correct) / static_cast<float>(state.pieces.size());
  // The share has to exceed the ratio, not just reach it. With a ratio of 0.5 and four pieces, two
  // correct give 0.5 and the step is not done; three give 0.75 and it is.
  state.done = state.step->correctRatio < share ? 1 : 0;
  return state.done != 0;
}

void HOMMinigameLayoutRecipeAnim::AddPiece(const RecipePiece& piece, bool correct) {
  StepState* state = StateFor(piece.type);
  // A second add at the same place changes nothing, not even the correct mark, and a type without
  // a step is ignored.
  if (!state || EntryFor(*state, piece)) return;
  auto entry = std::make_unique<PieceEntry>();
  entry->x = piece.x;
  entry->y = piece.y;
  entry->type = piece.type;
  entry->correct = correct ? 1 : 0;
  state->pieces.push_back(std::move(entry));
}

void HOMMinigameLayoutRecipeAnim::SetCorrect(const RecipePiece& piece, bool value) {
  StepState* state = StateFor(piece.type);
  PieceEntry* entry = state ? EntryFor(*state, piece) : nullptr;
  if (!entry || (entry->correct != 0) == value) return;
  entry->correct = value ? 1 : 0;
  const uint8_t was = state->done;
  Recompute(*state);
  if (state->done != was) ApplyStep(*state->step, state->done != 0);
}

void HOMMinigameLayoutRecipeAnim::ResetAll() {
  for (auto& state : steps) {
    const uint8_t was = state->done;
    // Only the marks are cleared. The entries stay registered, so the pieces can be marked again
    // without being added again.
    for (auto& entry : state->pieces) entry->correct = 0;
    state->done = 0;
    Recompute(*state);
    if (state->done != was) ApplyStep(*state->step, !was);
  }
}

void HOMMinigameLayoutRecipeAnim::ApplyStep(const LayoutRecipeStep& step, bool result) {
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!room) return;
  const std::string& actions = result ? step.resultAction : step.undoAction;
  const std::string& targets = result ? step.resultTarget : step.undoTarget;
  // With no target named, the room itself runs the actions; otherwise each listed item runs them,
  // and a name not found is logged and skipped without stopping the rest.
  if (targets.empty()) {
    room->RunActions(actions, std::string(), false);
    return;
  }
  for (const std::string& name : SplitList(targets, ":,|")) {
    HOMItem* item = room->FindItem(name);
    if (!item) {
      LOG(MSG_BADDATA) << "Layout recipe could not find ResultTarget item '" << name << "' to apply Recipe result!!";
      continue;
    }
    // What the item still has queued is finished first, so a result and an undo in quick
    // succession take effect in order.
    item->FinishQueuedActions();
    item->RunActions(actions);
  }
}

}  // namespace hom
