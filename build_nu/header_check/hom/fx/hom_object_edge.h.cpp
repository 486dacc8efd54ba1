#include "hom/fx/hom_object_edge.h"
