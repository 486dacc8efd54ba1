#include "hom/data/chapter_data.h"
