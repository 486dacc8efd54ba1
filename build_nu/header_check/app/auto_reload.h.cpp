#include "app/auto_reload.h"
