#include "gameflow/achievement_data.h"
