#include "core/utf.h"
