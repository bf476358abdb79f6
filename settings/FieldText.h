#pragma once

#include "settings/ELineEditMode.h"

#include <QByteArray>
#include <QString>

// The text of a line_edit_widget's field and the bytes a text stores, by mode. Numbers are written
// and read with "." in every locale.

// Why a text cannot be stored whole.
enum class ETextProblem {
    None,
    // A Text longer than the field's bytes.
    TooLong,
    // A HexBytes text of other than 2 x size hexadecimal digits (a shorter one would move every
    // digit to another byte).
    DigitCount,
    // A Decimal text of anything but digits.
    NotDigits,
    // A Decimal number beyond the field's width.
    TooLarge,
    // A mode that cannot be stored in a field of this size.
    WrongSize,
    // Input the editor's mask or validator does not take as complete (an editor's verdict).
    Incomplete,
    // Stored, but with '?' for characters Windows-1251 cannot hold (an editor's warning).
    OutsideCodePage,
};

namespace FieldText
{

// The text a field's bytes show. An all-zero HexBytes or HexU32 field is an empty slot and shows an
// empty text.
QString toText(ELineEditMode mode, const QByteArray &bytes);

// The `size` bytes a text stores: Text zero-padded, an empty text all zeros; or why it cannot be
// stored (then `bytes` is untouched). Unparsable Float and HexU32 text stores 0.
ETextProblem toBytes(ELineEditMode mode, const QString &text, int size, QByteArray *bytes);
inline bool fromText(ELineEditMode mode, const QString &text, int size, QByteArray *bytes)
{
    return toBytes(mode, text, size, bytes) == ETextProblem::None;
}

// The characters of a text that Windows-1251 cannot hold (each once, in order); a Text field
// stores each of them as '?'.
QString outsideCodePage(const QString &text);

// The most characters a field of `size` bytes shows in `mode`, and the characters they are made
// of (for text, digits and "+": a phone number or a PIN); what an editor is sized for.
int longestLength(ELineEditMode mode, int size);
QString characters(ELineEditMode mode);

// The shortest decimal text that reads back to the same float, without an exponent for the
// magnitudes of coordinates.
QString floatText(float value);

} // namespace FieldText
