/*
 * Maps device type codes and model indexes to constant label descriptions. The references returned
 * point into static tables, so callers may keep them for the whole run.
 */
#include "labels/LabelKindTable.h"

namespace {

constexpr double kSmallW = 29, kSmallH = 19; // model labels
constexpr double kLargeW = 48, kLargeH = 29; // the RX-50's model label

// By model index.
constexpr TLabelKind kModels[] = {
    {ELabelKind::Model, ":/labels/RX-40.png", 0, kSmallW, kSmallH},
    {ELabelKind::Model, ":/labels/RX-30.png", 1, kSmallW, kSmallH},
    {ELabelKind::Model, ":/labels/RX-20.png", 2, kSmallW, kSmallH},
    {ELabelKind::Model, ":/labels/RX-10.png", 3, kSmallW, kSmallH},
    {ELabelKind::Model, ":/labels/RX-50.png", 4, kLargeW, kLargeH},
    {ELabelKind::Model, ":/labels/RX-60.png", 5, kSmallW, kSmallH},
};
// The unit labels have no background picture, hence the null path, and -1 matches no model index.
constexpr TLabelKind kCoupling{ELabelKind::CouplingUnit, nullptr, -1, 42, 14};
constexpr TLabelKind kRtl{ELabelKind::RtlModule, nullptr, -1, 42, 28};

struct TTypeRow {
    uint8_t typeCode;
    const TLabelKind *kind;
};

// The codes do not follow the model order: 36 is model 0, but 37 is model 5.
constexpr TTypeRow kTypes[] = {
    {36, &kModels[0]}, {53, &kModels[1]}, {52, &kModels[2]}, {51, &kModels[3]},
    {50, &kModels[4]}, {37, &kModels[5]}, {48, &kCoupling}, {49, &kRtl},
};

} // namespace

const TLabelKind &LabelKindTable::forType(uint8_t typeCode)
{
    for (const TTypeRow &row : kTypes) {
        if (row.typeCode == typeCode)
            return *row.kind;
    }
    return kModels[0];
}

const TLabelKind &LabelKindTable::forModel(int modelIndex)
{
    if (modelIndex < 0 || modelIndex >= int(sizeof kModels / sizeof kModels[0]))
        return kModels[0];
    // Picks by position, so each row's place in kModels must equal the index stored in it; the
    // printer chooses its layout by the stored one.
    return kModels[modelIndex];
}

const TLabelKind &LabelKindTable::couplingUnit()
{
    return kCoupling;
}

const TLabelKind &LabelKindTable::rtlModule()
{
    return kRtl;
}
