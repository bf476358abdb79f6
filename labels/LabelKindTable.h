#pragma once

#include "labels/TLabelKind.h"

#include <cstdint>

// Device type code -> label kind, picture, model index and size. Types not in the table get the
// RX-40 model label.
class LabelKindTable
{
public:
    static const TLabelKind &forType(uint8_t typeCode);
    // The model label of a model index (0 to 5); out of range: the RX-40 label of index 0.
    static const TLabelKind &forModel(int modelIndex);
    // The unit labels.
    static const TLabelKind &couplingUnit();
    static const TLabelKind &rtlModule();
};
