#include "app/player_messages.h"
