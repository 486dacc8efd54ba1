#include "ui/widgets/text_input_services.h"
