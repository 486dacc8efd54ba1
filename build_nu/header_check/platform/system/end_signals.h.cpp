#include "platform/system/end_signals.h"
