#include "gameflow/settings_host.h"
