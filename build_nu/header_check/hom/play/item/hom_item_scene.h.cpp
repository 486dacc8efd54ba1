#include "hom/play/item/hom_item_scene.h"
