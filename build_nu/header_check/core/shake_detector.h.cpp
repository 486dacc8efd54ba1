#include "core/shake_detector.h"
