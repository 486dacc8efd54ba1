#include "ui/widgets/ui_scroll_list.h"
