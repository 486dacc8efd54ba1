#include "hom/tools/hom_tripeaks_editor.h"
