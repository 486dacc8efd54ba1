#include "hom/core/hom_hooks.h"
