#include "hom/ui/hom_dialog.h"
