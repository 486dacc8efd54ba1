#include "hom/core/hom_profile_data.h"
