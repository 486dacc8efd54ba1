#include "core/transformed_polygon.h"
