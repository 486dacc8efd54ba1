#pragma once
// The action kinds of conditions and progress: the logic tests (TEST_*),
// which test one condition and run one of two action lists, and the actions
// that drive the progress systems (achievements, chapters, checkpoints,
// action triggers and sequences, script functions). Every one of them ends
// in the frame it starts, except a logic test that must wait for an item's
// pending state.

#include <cstdint>
#include <string>

#include "hom/play/action/hom_action.h"

namespace hom {

class HOMActionFactory;

class HOMActionLogicBase : public HOMAction {
 public:
  HOMActionLogicBase(HOMItem* target, ActionInfo* row, HOMRoom* room, uint8_t mode);
  virtual bool Test(const std::string& term) = 0;
  virtual bool NeedsNoArgument() const { return false; }
  virtual bool SplitsList() const { return false; }
  virtual bool IsAnyOf() const { return false; }
  void Run() override;
  void Update(float dt) override;

 protected:
  bool Evaluate();
  uint8_t error = 0;
  uint8_t retry = 0;
  uint8_t mode = 0;
};

// Registers COMPLEX_LOGIC, the logic tests and the progress actions.
void RegisterLogicTests(HOMActionFactory& factory);
void RegisterProgressKinds(HOMActionFactory& factory);
void RegisterLogicActions(HOMActionFactory& factory);

}  // namespace hom
