#include "platform/system/instance_lock.h"
