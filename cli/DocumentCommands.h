#pragma once

#include "model/SettingsDocument.h"
#include "model/TDocumentProblem.h"

#include <QByteArray>
#include <QString>

struct TCliOptions;

// The offline commands between settings files and settings documents (JSON keyed by the field
// keys): settings-export, settings-import, settings-schema. Each returns an exit status (ExitCode); problems
// are reported on standard error, and a refused document writes nothing.
class DocumentCommands
{
public:
    static int exportDocument(const TCliOptions &options);
    static int importDocument(const TCliOptions &options);
    // The JSON Schema of --type's documents on standard output.
    static int schema(const TCliOptions &options);

    // Reads a document for a device type (0: the type it names; a document naming none passes when
    // `type` is 0 and is read again once the tracker's type is known). ExitOk, else ExitUsage with
    // every problem in *error.
    static int readDocument(const QString &fileName, quint8 type, TSettingsDocument *document,
                            QString *error);

    // "server1.protocol: out of range (0..7)" and the like, for standard error.
    static QString problemText(const TDocumentProblem &problem);

private:
    // The records of a settings file (checked as settings-show checks it); false with the reason.
    static bool readRecords(const QString &fileName, QByteArray *records, QByteArray *payload,
                            QString *error);
    static int refuse(const QString &message);
};
