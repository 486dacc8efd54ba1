#include "hom/ui/hom_journal_goals_tab.h"
