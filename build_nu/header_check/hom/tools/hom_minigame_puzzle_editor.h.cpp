#include "hom/tools/hom_minigame_puzzle_editor.h"
