#include "editor/particle_editor.h"
