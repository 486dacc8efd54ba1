#include "platform/font/freetype_face.h"
