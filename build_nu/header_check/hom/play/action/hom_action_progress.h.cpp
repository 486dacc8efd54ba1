#include "hom/play/action/hom_action_progress.h"
