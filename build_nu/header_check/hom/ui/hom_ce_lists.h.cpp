#include "hom/ui/hom_ce_lists.h"
