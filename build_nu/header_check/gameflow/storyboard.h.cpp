#include "gameflow/storyboard.h"
