#include "hom/tools/hom_editor_makers.h"
