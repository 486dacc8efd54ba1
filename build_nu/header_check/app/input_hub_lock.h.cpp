#include "app/input_hub_lock.h"
