#include "ui/widgets/ui_multiline.h"
