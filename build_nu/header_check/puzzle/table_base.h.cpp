#include "puzzle/table_base.h"
