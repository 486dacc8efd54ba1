#include "hom/play/item/hom_item_puzzle.h"
