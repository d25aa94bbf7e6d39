// The block parameters marked for optimisation, listed as the optimisation dialog lists them, and the
// table filled from them.
#pragma once

#include <vector>

namespace mivo {

class ParamBlock;
class Schema;

struct MarkedParameter {
    ParamBlock* block = nullptr;
    int index = 0;
};

// What a run without any marked parameter tells the user.
inline constexpr const char* kNoMarkedParameters =
    "Оптимизируемых параметров не найдено. Откройте параметры блока и отметьте те параметры, "
    "оптимизацию которых необходимо произвести.";

// At most this many marked parameters take part; the table keeps one entry more.
inline constexpr int kMostMarkedParameters = 1000;

// For every block of the evaluation list, in list order, that uses the generic parameter dialog and has
// parameters: each parameter whose bit of `optMask` is set, in index order. At most 1000.
std::vector<MarkedParameter> ListMarkedParameters(const Schema& schema);

// Ties entries 0, 1, ... of `optItems` to the listed parameters and sets `optItemCount`; the entries keep
// their ranges.
void FillOptItems(const std::vector<MarkedParameter>& marked);

}  // namespace mivo
