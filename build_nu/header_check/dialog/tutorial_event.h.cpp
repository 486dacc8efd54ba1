#include "dialog/tutorial_event.h"
