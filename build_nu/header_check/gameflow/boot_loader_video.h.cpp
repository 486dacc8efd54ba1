#include "gameflow/boot_loader_video.h"
