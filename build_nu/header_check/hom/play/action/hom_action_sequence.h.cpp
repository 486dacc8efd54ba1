#include "hom/play/action/hom_action_sequence.h"
