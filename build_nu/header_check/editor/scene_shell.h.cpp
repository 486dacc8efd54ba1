#include "editor/scene_shell.h"
