#include "hom/play/room/hom_usability_watcher.h"
