#include "ui/widgets/ui_kind_util.h"
