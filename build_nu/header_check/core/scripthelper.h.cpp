#include "core/scripthelper.h"
