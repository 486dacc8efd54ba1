#include "hom/play/hom_state_services.h"
