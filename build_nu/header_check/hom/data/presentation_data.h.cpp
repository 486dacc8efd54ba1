#include "hom/data/presentation_data.h"
