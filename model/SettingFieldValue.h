#pragma once

#include "model/SettingFieldTable.h"
#include "model/TDocumentProblem.h"

#include <QByteArray>
#include <QJsonValue>

// A setting field's bytes as a value of a settings document, and back: numbers as numbers, check
// boxes and bits as booleans, texts as text, hex digits (the last byte first, as the window shows
// them) where a field has no better type.
class SettingFieldValue
{
public:
    static int width(const TNamedField &field);
    // The bits of each byte the field holds: one for a bit field, all for the others.
    static quint8 mask(const TNamedField &field);

    // The value of the field's bytes; undefined when the field cannot hold them as they are (a check
    // box byte holding 5, a number out of range, a text with bytes after its end, a float NaN).
    static QJsonValue toJson(const TNamedField &field, const QByteArray &bytes);
    // The field's bytes for a value (of a bit field: the byte with only its bit, if set); false with
    // the problem (the field's key, the reason) for a value of the wrong type or out of range.
    static bool fromJson(const TNamedField &field, const QJsonValue &value, QByteArray *bytes,
                         TDocumentProblem *problem);

    // The inclusive range of a number (a float's as whole numbers; the type's limits where the field
    // has none); an off field also takes 0.
    static void range(const TNamedField &field, qint64 *min, qint64 *max);
    static bool hasOff(const TNamedField &field);
    // What the JSON value of a field is: "boolean", "integer", "number", "text" or "hex".
    static const char *kind(const TNamedField &field);

    // A value as it stands on one line of a document; a float with the fewest digits that read back
    // as the same float.
    static QByteArray jsonText(const QJsonValue &value);
    static bool isHexText(const QString &text);
};
