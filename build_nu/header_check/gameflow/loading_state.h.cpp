#include "gameflow/loading_state.h"
