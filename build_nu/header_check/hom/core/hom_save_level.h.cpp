#include "hom/core/hom_save_level.h"
