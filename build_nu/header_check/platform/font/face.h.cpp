#include "platform/font/face.h"
