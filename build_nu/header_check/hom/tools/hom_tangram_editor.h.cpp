#include "hom/tools/hom_tangram_editor.h"
