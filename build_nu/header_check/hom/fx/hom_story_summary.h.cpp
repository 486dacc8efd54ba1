#include "hom/fx/hom_story_summary.h"
