#include "app/shell_services.h"
