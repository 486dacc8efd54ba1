#include "puzzle/table_editor.h"
