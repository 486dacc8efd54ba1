#include "platform/system/url.h"
