#pragma once
// Complex logic: conditions over the game's state written as expressions of
// named tests, such as ⟨keyword[door_open] & !inventory[key] > 0⟩, joined by
// "&", "|" (or "^"), "!" and parentheses, strictly left to right. Each test
// calls a logic function of the table by name. The COMPLEX_LOGIC action runs
// one of two action lists by an expression; every keyword condition written
// "%c:" followed by an expression comes here too.

#include <cstdint>
#include <string>

#include "core/named_set.h"
#include "hom/play/action/hom_action.h"

namespace hom {

class HOMActionFactory;

class HOMActionComplexLogicManager {
 public:
  // The value a test gives for bad data.
  static constexpr int32_t kBadData = 195935983;

  using OneArgFn = int32_t (*)(const std::string& argument);
  using RoomFn = int32_t (*)(const std::string& argument, HOMRoom* room);
  using ParseCompareFn = int32_t (*)(const std::string& compared, const std::string& argument);

  struct LogicFuncInfo {
    OneArgFn oneArg = nullptr;
    RoomFn roomFn = nullptr;
    ParseCompareFn parseCompare = nullptr;
  };

  static HOMActionComplexLogicManager& Instance();

  void Register(const std::string& name, OneArgFn oneArg, ParseCompareFn parseCompare);
  void RegisterRoomFunction(const std::string& name, RoomFn roomFn, ParseCompareFn parseCompare);
  const LogicFuncInfo* Find(std::string_view name) const { return functions_.Find(name); }
  int Count() const { return functions_.Count(); }

  // One term of an expression (the evaluator's callback): 1, 0 or -1.
  static int EvaluateTerm(const std::string& left, int op, const std::string& right, void* room);

 private:
  HOMActionComplexLogicManager();
  void Store(const std::string& name, OneArgFn oneArg, RoomFn roomFn, ParseCompareFn parseCompare, bool room);
  num::NamedSet<LogicFuncInfo*> functions_{true, true, false};
};

class HOMActionComplexLogic : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;

  static bool Evaluate(const std::string& expression, HOMRoom* room);
  static HOMAction* Create(HOMItem* target, ActionInfo* row, HOMRoom* room);
  static void RegisterKeyword(HOMActionFactory& factory);
};

}  // namespace hom
