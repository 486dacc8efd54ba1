#include "hom/tools/hom_layout_editor.h"
