#include "ui/widgets/ui_list_widget.h"
