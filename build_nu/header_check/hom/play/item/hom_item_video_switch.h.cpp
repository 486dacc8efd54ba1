#include "hom/play/item/hom_item_video_switch.h"
