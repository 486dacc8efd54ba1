#include "puzzle/puzzle_editor.h"
