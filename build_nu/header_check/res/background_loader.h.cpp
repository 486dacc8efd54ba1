#include "res/background_loader.h"
