#include "ui/widgets/ui_text.h"
