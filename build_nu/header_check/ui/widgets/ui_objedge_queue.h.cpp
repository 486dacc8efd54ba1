#include "ui/widgets/ui_objedge_queue.h"
