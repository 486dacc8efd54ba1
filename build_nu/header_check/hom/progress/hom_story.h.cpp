#include "hom/progress/hom_story.h"
