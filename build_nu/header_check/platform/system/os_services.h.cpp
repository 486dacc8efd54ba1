#include "platform/system/os_services.h"
