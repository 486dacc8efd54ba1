#include "gameflow/boot_loader_cutscene.h"
