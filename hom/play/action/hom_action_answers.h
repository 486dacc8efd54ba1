#pragma once
// The actions' answers to what the framework's core asks of them
// (hom/core/hom_action_hooks.h); the framework's composition root installs
// them.

#include "hom/core/hom_action_hooks.h"

namespace hom {

class HOMActionAnswers : public HOMActionHooks {
 public:
  void ResetActionScripts() override;
  bool LoadActionScript(const std::string& file, bool first) override;
  int32_t ActionScriptErrorCount() override;
  void ClearActionBuffers() override;
  bool EvaluateComplexLogic(const std::string& expression, const HOMRoom* room) override;
  void RequestTriggerPass(bool force) override;
};

}  // namespace hom
