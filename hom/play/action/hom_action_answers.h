#pragma once
// The actions' answers to what the framework's core asks of them
// (hom/core/hom_action_hooks.h); the framework's composition root installs
// them. Scripts, complex logic and triggers keep the answers of their absent
// subsystems until they exist.

#include "hom/core/hom_action_hooks.h"

namespace hom {

class HOMActionAnswers : public HOMActionHooks {
 public:
  void ClearActionBuffers() override;
  bool EvaluateComplexLogic(const std::string& expression, const HOMRoom* room) override;
  void RequestTriggerPass(bool force) override;
};

}  // namespace hom
