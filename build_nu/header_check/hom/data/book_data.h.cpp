#include "hom/data/book_data.h"
