#include "ui/ui_hit_size.h"
