#include "hom/tools/hom_well_editor_wrapper.h"
