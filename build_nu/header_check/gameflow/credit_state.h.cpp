#include "gameflow/credit_state.h"
