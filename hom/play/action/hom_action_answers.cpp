/*
 * Forwards the core's hook calls to the action code, reaching the buffers and the triggers through
 * their singletons and complex logic through a static function, and keeps no state of its own.
 */
#include "hom/play/action/hom_action_answers.h"

#include "hom/play/action/hom_action_buffer.h"
#include "hom/play/action/hom_action_complexlogic.h"
#include "hom/play/action/hom_action_trigger.h"

namespace hom {

void HOMActionAnswers::ClearActionBuffers() { HOMActionBuffer::Instance().ClearAll(); }

bool HOMActionAnswers::EvaluateComplexLogic(const std::string& expression, const HOMRoom* room) {
  // The functions only read the room.
  return HOMActionComplexLogic::Evaluate(expression, const_cast<HOMRoom*>(room));
}

}  // namespace hom

namespace hom {

void HOMActionAnswers::RequestTriggerPass(bool force) { ActionTriggerManager::Instance().RequestPass(force); }

}  // namespace hom
