#include "app/version_tags.h"
