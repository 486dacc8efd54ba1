#include "platform/video/data_source.h"
