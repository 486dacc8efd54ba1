#include "ui/widgets/ui_effects.h"
