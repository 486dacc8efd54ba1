#include "hom/ui/hom_journal_ui.h"
