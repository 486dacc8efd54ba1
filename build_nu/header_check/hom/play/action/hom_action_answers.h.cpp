#include "hom/play/action/hom_action_answers.h"
