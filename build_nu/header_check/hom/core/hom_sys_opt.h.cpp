#include "hom/core/hom_sys_opt.h"
