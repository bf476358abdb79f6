#pragma once

#include <QString>

// Why a settings document (or a part of it) is refused.
enum class EDocumentProblem : quint8 {
    NotJson,        // detail: the parser's message and offset
    NotDocument,    // not an object with "format" "zarvo-settings" and a "settings" object
    SchemaVersion,  // detail: the version the document names
    NoType,         // neither the document nor the caller names a device type
    UnknownType,    // detail: the code, which has no profile
    TypeConflict,   // detail: the other device type, whose settings differ
    RecordsNotType, // records (a file, a base) that are not exactly the device type's settings
    UnknownKey,     // the device type has no such field or setting
    WrongType,      // detail: what the field takes ("a boolean", "a whole number", ...)
    OutOfRange,     // detail: the range ("1..255", "0 or 1..255")
    TextTooLong,    // detail: the most characters the field holds
    TextNotEncoded, // a character Windows-1251 cannot hold, or a zero character
    WrongSize,      // raw bytes of another size; detail: the size expected
    SharedBytes,    // the key shares its bytes with another key of the document; detail: that key
    Incomplete,     // a document of only some keys, and no base to apply it over
};

struct TDocumentProblem {
    EDocumentProblem problem = EDocumentProblem::NotJson;
    QString key; // the setting's key; empty for the document as a whole
    QString detail;
};
