#include "hom/play/item/hom_hotspot.h"
