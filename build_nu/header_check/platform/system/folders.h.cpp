#include "platform/system/folders.h"
