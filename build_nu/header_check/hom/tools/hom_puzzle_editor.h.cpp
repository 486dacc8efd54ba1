#include "hom/tools/hom_puzzle_editor.h"
