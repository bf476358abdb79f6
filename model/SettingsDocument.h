#pragma once

#include "model/SettingFieldTable.h"
#include "model/TDeviceProfile.h"
#include "model/TDocumentProblem.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

// One value of a document, as bytes to put into a setting's record.
struct TDocumentEdit {
    QString key;
    quint16 id = 0;
    quint16 subid = 0;
    int byte = 0;       // the first byte within the record's value
    QByteArray bytes;   // the bytes from there
    quint8 mask = 0xff; // the bits of each byte it sets (one bit for a bit field)
    bool raw = false;   // a whole record given as hex ("setting.<id>.<subid>")
};

struct TSettingsDocument {
    quint8 type = 0;
    bool complete = false;      // "complete": every setting; what no key gives is zero
    QList<TDocumentEdit> edits; // raw records first, then the fields in the order of the field table
    QList<TDocumentProblem> problems;

    bool ok() const { return problems.isEmpty(); }
};

struct TDocumentRecords {
    QByteArray records; // the device type's records, in enumeration order
    QList<TDocumentProblem> problems;

    bool ok() const { return problems.isEmpty(); }
};

// Settings records as a JSON document a person can read, review and keep in version control:
//
//   {
//       "format": "zarvo-settings",
//       "schema_version": 1,
//       "device_type": 36,
//       "complete": true,
//       "settings": {
//           "server1.address": "gw.example.net",
//           ...
//           "setting.3372.0": "0a00"
//       }
//   }
//
// One key per line, in the order of the setting field table (the fields of one server, geozone or
// scenario together), values as numbers, booleans and texts
// (hex where a field has no better type). Bytes no field describes, and values a field's editor
// could not show as they are (a check box byte holding 5, a number out of its range, a text with
// bytes after its end), travel as the record in hex under "setting.<id>.<subid>", the bits that the
// document's fields give written as zero (so that a changed value changes its own line only); a
// record with nothing else is left out. A complete document gives every setting: what no key gives
// is zero. Writing then reading gives the records back byte for byte.
//
// A document without "complete" holds only some keys and is applied over a base (a settings file,
// the tracker's settings); a raw record replaces the whole record, the fields over it.
class SettingsDocument
{
public:
    static constexpr int SchemaVersion = 1;
    static const char *const Format; // "zarvo-settings"

    // The document of records that are exactly the settings of `type` (in enumeration order); empty,
    // with the reason in *problem, for other records.
    static QByteArray write(const QByteArray &records, quint8 type, TDocumentProblem *problem = nullptr);

    // Reads a document, complete or holding only some keys, for `type` (0: the type the document
    // names; a document naming a type of other settings is refused). Every problem is collected.
    static TSettingsDocument read(const QByteArray &json, quint8 type = 0);

    // The records of the document's type: a complete document's values over zeros, another one's over
    // `base` (records of the same type; those of settings the type does not have are refused; a null
    // base, none: refused).
    static TDocumentRecords apply(const TSettingsDocument &document, const QByteArray &base);

    // The records of an all-zero settings image for a profile: the settings a type has, in order.
    static QByteArray templateRecords(const TDeviceProfile &profile);
    // The fields a document of the profile can hold, in document order, and whether a key is a
    // record's raw key ("setting.<id>.<subid>").
    static QList<TNamedField> documentFields(const TDeviceProfile &profile);
    static QString rawKey(quint16 id, quint16 subid);
};
