#include "hom/play/action/hom_achievements.h"
