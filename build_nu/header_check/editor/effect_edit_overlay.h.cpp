#include "editor/effect_edit_overlay.h"
