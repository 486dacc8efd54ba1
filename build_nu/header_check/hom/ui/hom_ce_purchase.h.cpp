#include "hom/ui/hom_ce_purchase.h"
