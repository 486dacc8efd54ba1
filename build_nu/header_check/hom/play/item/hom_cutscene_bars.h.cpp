#include "hom/play/item/hom_cutscene_bars.h"
