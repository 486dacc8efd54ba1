#include "app/cmdline_parser.h"
