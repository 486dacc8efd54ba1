#include "hom/fx/hom_fx_answers.h"
