#include "hom/data/interactive_scene_data.h"
