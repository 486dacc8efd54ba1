#include "hom/core/hom_data_hooks.h"
