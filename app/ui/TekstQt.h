#pragma once
// Moved; kept while branches still include the old path.
#include "widgets/ui/TekstQt.h"
