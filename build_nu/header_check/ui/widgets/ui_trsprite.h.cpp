#include "ui/widgets/ui_trsprite.h"
