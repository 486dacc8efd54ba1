#include "app/system_services.h"
