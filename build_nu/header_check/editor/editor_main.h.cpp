#include "editor/editor_main.h"
