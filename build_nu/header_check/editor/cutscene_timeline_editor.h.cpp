#include "editor/cutscene_timeline_editor.h"
