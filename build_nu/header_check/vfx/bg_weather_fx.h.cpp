#include "vfx/bg_weather_fx.h"
