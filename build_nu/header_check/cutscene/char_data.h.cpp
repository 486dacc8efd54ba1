#include "cutscene/char_data.h"
