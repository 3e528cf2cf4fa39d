// The fifteen printer models the user can choose, as the stream decoder and its
// tool name them: printer and resolution codes in the order of the printer list.
#pragma once
#include <cstdint>
#include <string_view>

struct PrnModel {
  uint16_t printerCode, resolutionCode;
};

constexpr int PrnModelCount = 15;
extern const PrnModel PrnModels[PrnModelCount];

// The model's name as the printer dialog shows it.
std::string_view prnModelName(int model);
// A model by its name (any case) or its index 0 to 14; -1 when none matches.
int prnFindModel(const char* nameOrIndex);
