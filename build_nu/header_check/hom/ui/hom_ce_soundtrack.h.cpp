#include "hom/ui/hom_ce_soundtrack.h"
