#include "dialog/guide_data.h"
