#include "hom/play/hom_framework_ui_services.h"
