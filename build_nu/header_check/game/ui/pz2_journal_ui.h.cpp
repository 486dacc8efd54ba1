#include "game/ui/pz2_journal_ui.h"
