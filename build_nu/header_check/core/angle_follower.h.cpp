#include "core/angle_follower.h"
