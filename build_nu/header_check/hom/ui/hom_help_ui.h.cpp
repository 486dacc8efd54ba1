#include "hom/ui/hom_help_ui.h"
