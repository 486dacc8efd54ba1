#include "hom/tools/hom_asset_check.h"
