#pragma once

#include "model/LockedBytes.h"

#include <QString>

// The process-wide settings image: 6466 bytes holding every setting at a fixed offset, all zero at
// start. Editors in the GUI thread and transfers in the worker thread both read and write it; a
// whole-image change (loading a file or a downloaded base) runs inside one locked call, so the other
// thread sees it either before or after.
class SettingsImage : public LockedBytes<6466>
{
public:
    // A Windows-1251 text field: up to the first zero byte, never past the field.
    QString text(int offset, int size) const;
    // Writes a text into a field: encoded, cut to the field, the rest of the field zero.
    bool setText(int offset, int size, const QString &text);
};

// The one settings image of the program.
SettingsImage &settings_image();
