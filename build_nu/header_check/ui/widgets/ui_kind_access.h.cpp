#include "ui/widgets/ui_kind_access.h"
