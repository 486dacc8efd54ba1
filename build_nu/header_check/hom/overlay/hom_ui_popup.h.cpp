#include "hom/overlay/hom_ui_popup.h"
