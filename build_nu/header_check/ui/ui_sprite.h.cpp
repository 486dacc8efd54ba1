#include "ui/ui_sprite.h"
