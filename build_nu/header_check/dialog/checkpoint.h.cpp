#include "dialog/checkpoint.h"
