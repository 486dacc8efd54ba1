#include "hom/play/action/hom_action_buffer.h"
