#include "editor/ui_selection.h"
