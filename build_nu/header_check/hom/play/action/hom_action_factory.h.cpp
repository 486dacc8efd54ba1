#include "hom/play/action/hom_action_factory.h"
