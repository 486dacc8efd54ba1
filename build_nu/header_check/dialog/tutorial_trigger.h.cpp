#include "dialog/tutorial_trigger.h"
