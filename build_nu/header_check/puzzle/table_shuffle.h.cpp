#include "puzzle/table_shuffle.h"
