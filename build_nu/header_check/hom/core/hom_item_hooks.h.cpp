#include "hom/core/hom_item_hooks.h"
