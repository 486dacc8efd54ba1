#include "ui/ui_layouts.h"
