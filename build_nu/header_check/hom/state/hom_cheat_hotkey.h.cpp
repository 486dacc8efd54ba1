#include "hom/state/hom_cheat_hotkey.h"
