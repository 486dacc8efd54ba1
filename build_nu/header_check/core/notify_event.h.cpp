#include "core/notify_event.h"
