#include "editor/video_editor.h"
