#include "hom/ui/hom_ce_popup.h"
