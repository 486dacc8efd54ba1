#include "app/scripted_platform.h"
