#include "platform/gfx/gl/gl_pipeline.h"
