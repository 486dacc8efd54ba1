#include "hom/core/hom_framework_ui_hooks.h"
