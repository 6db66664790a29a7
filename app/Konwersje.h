#pragma once
// Moved; kept while branches still include the old path.
#include "store/Konwersje.h"
