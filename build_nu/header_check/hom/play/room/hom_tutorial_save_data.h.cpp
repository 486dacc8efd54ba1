#include "hom/play/room/hom_tutorial_save_data.h"
