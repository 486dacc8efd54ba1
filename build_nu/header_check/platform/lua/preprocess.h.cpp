#include "platform/lua/preprocess.h"
