#include "ui/widgets/ui_flex_effect.h"
