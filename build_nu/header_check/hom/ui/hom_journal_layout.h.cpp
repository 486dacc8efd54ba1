#include "hom/ui/hom_journal_layout.h"
