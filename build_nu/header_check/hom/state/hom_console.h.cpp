#include "hom/state/hom_console.h"
