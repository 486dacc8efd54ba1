#include "dialog/guide_layout.h"
