#include "hom/data/str_keyword_set.h"
