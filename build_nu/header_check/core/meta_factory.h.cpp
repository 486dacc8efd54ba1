#include "core/meta_factory.h"
