#include "platform/font/library.h"
