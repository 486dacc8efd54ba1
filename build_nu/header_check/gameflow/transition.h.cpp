#include "gameflow/transition.h"
