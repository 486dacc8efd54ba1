#include "cutscene/cutscene_actor.h"
