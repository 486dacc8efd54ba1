#include "gameflow/achievements.h"
