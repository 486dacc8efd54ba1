#include "hom/play/action/hom_progress_calls.h"
