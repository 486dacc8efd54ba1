#include "hom/fx/hom_video_overlay.h"
