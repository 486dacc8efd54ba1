#include "hom/tools/hom_verifier.h"
