#include "hom/play/action/hom_action_video.h"
