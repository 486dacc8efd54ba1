#include "hom/play/item/hom_item_graph.h"
