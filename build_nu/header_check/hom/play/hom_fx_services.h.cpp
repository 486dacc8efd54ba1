#include "hom/play/hom_fx_services.h"
