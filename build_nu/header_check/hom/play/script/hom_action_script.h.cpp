#include "hom/play/script/hom_action_script.h"
