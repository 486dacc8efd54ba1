#include "dialog/dialog_data.h"
