#include "core/service_hooks.h"
