#include "hom/ui/hom_ce_galleries.h"
