#include "platform/font/fixed_face.h"
