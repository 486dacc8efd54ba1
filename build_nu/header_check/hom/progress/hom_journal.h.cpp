#include "hom/progress/hom_journal.h"
