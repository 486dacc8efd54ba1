#include "hom/play/item/hom_interaction_queue.h"
