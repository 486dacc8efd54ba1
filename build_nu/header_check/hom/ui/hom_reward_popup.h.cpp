#include "hom/ui/hom_reward_popup.h"
