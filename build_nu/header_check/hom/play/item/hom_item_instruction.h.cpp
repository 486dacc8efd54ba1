#include "hom/play/item/hom_item_instruction.h"
