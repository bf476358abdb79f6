#pragma once

#include <QRect>
#include <QString>

// One text of a composed label: its rectangle, the text, its font size and where it landed.
struct TLabelText {
    QRect rect;      // pixels
    QString text;
    int pixelSize;   // font size in pixels
    QRect measured;  // the bounding box of the drawn text, pixels
};
