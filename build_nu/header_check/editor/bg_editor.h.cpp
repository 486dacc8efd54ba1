#include "editor/bg_editor.h"
