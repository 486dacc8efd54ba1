#include "hom/tools/hom_tools_answers.h"
