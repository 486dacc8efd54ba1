#include "hom/tools/hom_soundmap_crawler.h"
