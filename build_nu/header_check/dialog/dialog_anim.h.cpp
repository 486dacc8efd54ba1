#include "dialog/dialog_anim.h"
