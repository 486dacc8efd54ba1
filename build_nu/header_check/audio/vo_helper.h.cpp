#include "audio/vo_helper.h"
