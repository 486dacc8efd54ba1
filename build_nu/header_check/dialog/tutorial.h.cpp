#include "dialog/tutorial.h"
