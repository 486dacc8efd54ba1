#include "dialog/guide_manager.h"
