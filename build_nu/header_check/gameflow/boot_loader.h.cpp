#include "gameflow/boot_loader.h"
