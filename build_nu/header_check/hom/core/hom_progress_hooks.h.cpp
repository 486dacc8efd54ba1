#include "hom/core/hom_progress_hooks.h"
