#include "hom/core/hom_keyword_data.h"
