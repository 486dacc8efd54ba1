#include "puzzle/well_editor.h"
