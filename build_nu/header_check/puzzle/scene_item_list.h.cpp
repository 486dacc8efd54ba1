#include "puzzle/scene_item_list.h"
