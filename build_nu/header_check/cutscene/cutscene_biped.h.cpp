#include "cutscene/cutscene_biped.h"
