#include "hom/root/hom_root_hooks.h"
