#include "hom/play/action/hom_action_dialog.h"
