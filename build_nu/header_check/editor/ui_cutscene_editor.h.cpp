#include "editor/ui_cutscene_editor.h"
