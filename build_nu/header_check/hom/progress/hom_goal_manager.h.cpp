#include "hom/progress/hom_goal_manager.h"
