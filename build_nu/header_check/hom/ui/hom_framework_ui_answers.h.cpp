#include "hom/ui/hom_framework_ui_answers.h"
