#include "hom/core/hom_chunk_view.h"
