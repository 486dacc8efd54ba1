#include "platform/lua/table_iterator.h"
