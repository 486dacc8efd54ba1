#include "hom/overlay/hom_popup_manager.h"
