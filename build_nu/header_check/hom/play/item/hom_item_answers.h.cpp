#include "hom/play/item/hom_item_answers.h"
