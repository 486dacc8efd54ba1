#include "app/file_dialog_path.h"
