#pragma once

#include "labels/ELabelKind.h"

// How the label of one device type is made.
struct TLabelKind {
    ELabelKind kind;
    const char *picture; // resource of the model picture; nullptr for the unit labels
    int modelIndex;      // model label: 0 to 5; -1 for the unit labels
    double widthMm;
    double heightMm;
};
