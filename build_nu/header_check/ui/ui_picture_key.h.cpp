#include "ui/ui_picture_key.h"
