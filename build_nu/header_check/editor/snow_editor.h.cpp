#include "editor/snow_editor.h"
