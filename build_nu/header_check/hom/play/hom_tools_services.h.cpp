#include "hom/play/hom_tools_services.h"
