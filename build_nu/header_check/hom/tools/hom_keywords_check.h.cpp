#include "hom/tools/hom_keywords_check.h"
