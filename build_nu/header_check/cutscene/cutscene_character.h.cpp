#include "cutscene/cutscene_character.h"
