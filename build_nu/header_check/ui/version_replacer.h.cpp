#include "ui/version_replacer.h"
