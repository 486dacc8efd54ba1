#include "hom/ui/hom_ce_content.h"
