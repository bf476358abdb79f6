#pragma once

#include "settings/ELineEditMode.h"

#include <QByteArray>
#include <QString>

// The text of a line_edit_widget's field and the bytes a text stores, by mode. Numbers are written
// and read with "." in every locale.
namespace FieldText
{

// The text a field's bytes show. An all-zero HexBytes or HexU32 field is an empty slot and shows an
// empty text.
QString toText(ELineEditMode mode, const QByteArray &bytes);

// The `size` bytes a text stores: Text zero-padded, an empty text all zeros. False when the text
// cannot be stored whole: a Text longer than the field, a HexBytes text of other than 2 x size
// digits (a shorter one would move every digit to another byte), a Decimal text of anything but
// digits or of a number beyond the field. Unparsable Float and HexU32 text
// stores 0.
bool fromText(ELineEditMode mode, const QString &text, int size, QByteArray *bytes);

// The shortest decimal text that reads back to the same float, without an exponent for the
// magnitudes of coordinates.
QString floatText(float value);

} // namespace FieldText
