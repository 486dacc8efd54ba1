#include "game/ui/pz2_file_dialog.h"
