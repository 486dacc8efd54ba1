#include "hom/play/item/hom_combination.h"
