#include "hom/play/item/hom_video_sync.h"
