#include "ui/widgets/ui_polyline.h"
