#include "core/combination.h"
