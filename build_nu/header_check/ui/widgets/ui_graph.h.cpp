#include "ui/widgets/ui_graph.h"
