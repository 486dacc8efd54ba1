#include "hom/play/hom_progress_services.h"
