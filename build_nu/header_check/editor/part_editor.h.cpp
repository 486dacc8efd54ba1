#include "editor/part_editor.h"
