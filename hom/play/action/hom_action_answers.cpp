#include "hom/play/action/hom_action_answers.h"

#include "hom/play/action/hom_action_buffer.h"

namespace hom {

void HOMActionAnswers::ClearActionBuffers() { HOMActionBuffer::Instance().ClearAll(); }

}  // namespace hom
