#pragma once
// What the framework's core and design tables ask of the actions (hom/play),
// which rank above them: the action-script registry, the named action
// buffers, the complex-logic evaluator and the action triggers. See
// hom_hooks.h.

#include <cstdint>
#include <string>

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMActionHooks : public HOMHooks<HOMActionHooks> {
 public:
  // The action-script function registry.
  virtual void ResetActionScripts() {}
  virtual bool LoadActionScript(const std::string& file, bool first) {
    (void)file;
    (void)first;
    return false;
  }
  virtual int32_t ActionScriptErrorCount() { return 0; }
  // The named action buffers are emptied.
  virtual void ClearActionBuffers() {}
  // A complex-logic expression holds for the room (none: no room).
  virtual bool EvaluateComplexLogic(const std::string& expression, const HOMRoom* room) {
    (void)expression;
    (void)room;
    return false;
  }
  // The action triggers are tested again (forced: even when nothing changed).
  virtual void RequestTriggerPass(bool force) { (void)force; }
};

}  // namespace hom
