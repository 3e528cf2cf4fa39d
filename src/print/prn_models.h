// The printer models as the stream decoder and its tool name them: the codes of
// the printer dialog's models, found by name or by index.
#pragma once
#include <string_view>

#include "print/printer_models.h"

// The model's name as the printer dialog shows it.
std::string_view prnModelName(int model);
// A model by its name (any case) or its index 0 to 14; -1 when none matches.
int prnFindModel(const char* nameOrIndex);
