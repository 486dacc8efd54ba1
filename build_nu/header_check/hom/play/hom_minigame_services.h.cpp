#include "hom/play/hom_minigame_services.h"
