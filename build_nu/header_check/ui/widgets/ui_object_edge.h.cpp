#include "ui/widgets/ui_object_edge.h"
