#include "hom/progress/hom_progress_answers.h"
