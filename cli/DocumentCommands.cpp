/*
 * Converts between a binary settings file and its JSON document without a tracker, and prints the
 * schema of such documents. Export takes the records out of a settings file, finds the device
 * types they fit and writes them as JSON. Import reads the document, lays it over the records of
 * an optional base file and packs the result into a payload made with the configured MAC key. The
 * methods share no state: a failure travels as a text or a TDocumentProblem, which problemText
 * puts into words, and refuse prints it and supplies the exit status. Checks come before the
 * write, so refused input never reaches the output file.
 */
#include "cli/DocumentCommands.h"

#include "cli/CliApp.h"
#include "cli/CliOptions.h"
#include "cli/ExitCode.h"
#include "model/AtomicFile.h"
#include "model/Configuration.h"
#include "model/PayloadMac.h"
#include "model/SettingsDocument.h"
#include "model/SettingsFile.h"
#include "model/SettingsFit.h"
#include "model/SettingsPayload.h"
#include "model/SettingsSchema.h"

#include <QFile>
#include <QJsonDocument>

#include <cstdio>

// Returns the status as well as printing, so a caller can report and leave in one statement. Where
// several problems are listed, it is called once for each and the returned value is dropped.
int DocumentCommands::refuse(const QString &message)
{
    std::fprintf(stderr, "zarvo-cli: %s\n", message.toUtf8().constData());
    return ExitUsage;
}

// What p.detail holds depends on p.problem: a device type, a range, a limit, or the key of another
// setting. For WrongSize with key "k" and detail "12" the result is "k: 12 hex digits expected".
// The switch has no default, so a compiler that checks enum switches can point out a new problem
// that has no text yet.
QString DocumentCommands::problemText(const TDocumentProblem &p)
{
    QString text;
    switch (p.problem) {
    case EDocumentProblem::NotJson:
        text = QStringLiteral("not a JSON document (%1)").arg(p.detail);
        break;
    case EDocumentProblem::NotDocument:
        text = QStringLiteral(
                   "not a settings document (an object with \"format\": \"%1\" and a \"settings\" object "
                   "expected)")
                   .arg(QLatin1String(SettingsDocument::Format));
        break;
    case EDocumentProblem::SchemaVersion:
        text = QStringLiteral("schema version %1 is not known (this program reads %2)")
                   .arg(p.detail)
                   .arg(SettingsDocument::SchemaVersion);
        break;
    case EDocumentProblem::NoType:
        text = QStringLiteral("the document names no device type: give --type CODE");
        break;
    case EDocumentProblem::UnknownType:
        text = QStringLiteral("device type %1 has no profile").arg(p.detail);
        break;
    case EDocumentProblem::TypeConflict:
        text = QStringLiteral("the document is of device type %1, whose settings are not those of --type")
                   .arg(p.detail);
        break;
    case EDocumentProblem::RecordsNotType:
        text = QStringLiteral("the records are not the settings of device type %1").arg(p.detail);
        break;
    case EDocumentProblem::UnknownKey:
        text = QStringLiteral("no such setting for this device type");
        break;
    case EDocumentProblem::WrongType:
        text = QStringLiteral("%1 expected").arg(p.detail);
        break;
    case EDocumentProblem::OutOfRange:
        text = QStringLiteral("out of range (%1)").arg(p.detail);
        break;
    case EDocumentProblem::TextTooLong:
        text = QStringLiteral("longer than %1 characters").arg(p.detail);
        break;
    case EDocumentProblem::TextNotEncoded:
        text = QStringLiteral("holds a character that Windows-1251 cannot hold");
        break;
    case EDocumentProblem::WrongSize:
        text = QStringLiteral("%1 hex digits expected").arg(p.detail);
        break;
    case EDocumentProblem::SharedBytes:
        text = QStringLiteral("shares its bytes with %1: give one of them").arg(p.detail);
        break;
    case EDocumentProblem::Incomplete:
        text =
            QStringLiteral("the document holds only some settings (it is not \"complete\"): give --base FILE "
                           "to apply it over a settings file");
        break;
    }
    // Problems of the document as a whole carry no key and stand without a prefix.
    return p.key.isEmpty() ? text : p.key + QStringLiteral(": ") + text;
}

// *document stays untouched when the file cannot be opened, but is filled even when the document
// is refused, so only ExitOk allows its use.
int DocumentCommands::readDocument(const QString &fileName, quint8 type, TSettingsDocument *document,
                                   QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = SettingsFile::errorText(ESettingsFileStatus::OpenError) + QStringLiteral(": ") + fileName;
        return ExitUsage;
    }
    *document = SettingsDocument::read(file.readAll(), type);
    // Problems are collected instead of stopping at the first, so one run shows all that has to be
    // corrected.
    QStringList problems;
    for (const TDocumentProblem &p : document->problems) {
        // The missing type is only left out of the message; document->problems still holds it. Any
        // other problem refuses the document even when the type is 0.
        if (!(type == 0 && p.problem == EDocumentProblem::NoType))
            problems << problemText(p);
    }
    if (problems.isEmpty())
        return ExitOk;
    *error = fileName + QStringLiteral(": ") + problems.join(QStringLiteral("; ")) +
             QStringLiteral(": nothing was written");
    return ExitUsage;
}

// *payload receives the file with its header, which the MAC check in exportDocument needs, and
// *records the part behind the header. The MAC itself is not checked here.
bool DocumentCommands::readRecords(const QString &fileName, QByteArray *records, QByteArray *payload,
                                   QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = SettingsFile::errorText(ESettingsFileStatus::OpenError) + QStringLiteral(": ") + fileName;
        return false;
    }
    *payload = file.read(SettingsPayload::MaxSize + 1);
    // The read asks for one byte more than the limit: a file of exactly MaxSize passes, while a
    // longer one gives MaxSize + 1 bytes and is refused without being loaded whole.
    if (payload->size() > SettingsPayload::MaxSize || !SettingsPayload::hasHeader(*payload)) {
        *error =
            SettingsFile::errorText(ESettingsFileStatus::NotSettingsFile) + QStringLiteral(": ") + fileName;
        return false;
    }
    *records = payload->mid(SettingsPayload::RecordsOffset);
    return true;
}

// The file name must already be in o.args, since first() is not valid on an empty list.
int DocumentCommands::exportDocument(const TCliOptions &o)
{
    const QString &fileName = o.args.first();
    QByteArray records, payload;
    QString error;
    if (!readRecords(fileName, &records, &payload, &error))
        return refuse(error);
    // The device type is derived from the records, and more than one may fit. If types 3 and 5
    // fit, the document is written as 3 without --type and as 5 with --type 5, while --type 7 is
    // refused.
    const QList<quint8> types = SettingsFit::typesOf(records);
    if (types.isEmpty())
        return refuse(QStringLiteral("%1 does not hold exactly the settings of a device type").arg(fileName));
    if (o.hasType && !types.contains(o.typeCode)) {
        return refuse(QStringLiteral("%1 holds the settings of device type %2, not %3")
                          .arg(fileName, SettingsFit::typeText(types))
                          .arg(o.typeCode));
    }
    // A MAC that does not match brings only a warning, and without a configured key the check is
    // left out, so export works on a machine that has no key. The warning goes to standard error
    // to keep the JSON on standard output parseable.
    const auto key = Configuration().macKey();
    if (!o.quiet && key.ok() && !PayloadMac::verify(payload, *key.value)) {
        std::fprintf(stderr,
                     "zarvo-cli: the MAC of %s does not match the configured key: the document holds its "
                     "settings as they stand\n",
                     qPrintable(fileName));
    }
    TDocumentProblem problem;
    const QByteArray json =
        SettingsDocument::write(records, o.hasType ? o.typeCode : types.first(), &problem);
    // An empty result is how write reports failure; the reason is then in problem.
    if (json.isEmpty())
        return refuse(fileName + QStringLiteral(": ") + problemText(problem));
    if (o.jsonFile.isEmpty()) {
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fflush(stdout);
        return ExitOk;
    }
    if (AtomicFile::write(o.jsonFile, json, &error) != EFileWrite::Written)
        return refuse(SettingsFile::errorText(ESettingsFileStatus::WriteError) + QStringLiteral(": ") +
                      o.jsonFile);
    return ExitOk;
}

// Needs two names in o.args: the document, then the settings file to write. A type of 0 leaves it
// to the document to name its own.
int DocumentCommands::importDocument(const TCliOptions &o)
{
    const QString &input = o.args.at(0);
    const QString &output = o.args.at(1);
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(SettingsFile::errorText(ESettingsFileStatus::OpenError) + QStringLiteral(": ") + input);
    const TSettingsDocument document = SettingsDocument::read(file.readAll(), o.hasType ? o.typeCode : 0);
    // Each problem gets a line of its own, and the status is returned after the last one.
    for (const TDocumentProblem &p : document.problems)
        refuse(input + QStringLiteral(": ") + problemText(p));
    if (!document.ok())
        return ExitUsage;

    // Stays empty without --base; a document of only some keys needs it for the values it leaves
    // out.
    QByteArray base;
    if (!o.baseFile.isEmpty()) {
        QByteArray payload;
        QString error;
        if (!readRecords(o.baseFile, &base, &payload, &error))
            return refuse(error);
        // Compared with document.type, not with --type, because the type may have come from the
        // document itself.
        if (SettingsFit::fromAnotherType(base, document.type)) {
            return refuse(QStringLiteral("%1 holds the settings of device type %2, not %3")
                              .arg(o.baseFile, SettingsFit::typeText(SettingsFit::typesOf(base)))
                              .arg(document.type));
        }
    }
    const TDocumentRecords records = SettingsDocument::apply(document, base);
    for (const TDocumentProblem &p : records.problems)
        refuse(input + QStringLiteral(": ") + problemText(p));
    if (!records.ok())
        return ExitUsage;

    // Unlike export, import cannot do without the key, as the payload is made with it. Asking for
    // it this late lets mistakes in the document be reported first.
    const auto key = Configuration().macKey();
    if (!key.ok())
        return refuse(key.error);
    const QByteArray payload = SettingsPayload::fromRecords(*key.value, records.records);
    // An empty payload means that none could be built, and it must not reach the file.
    if (payload.isEmpty())
        return refuse(SettingsFile::errorText(ESettingsFileStatus::PayloadError));
    const TSettingsFileResult written = SettingsFile::write(output, payload);
    if (!written.ok())
        return refuse(SettingsFile::errorText(written.status) + QStringLiteral(": ") + output);
    return ExitOk;
}

// Takes typeCode as it stands, so --type has to be settled before the call. An empty schema object
// means that the type has no profile.
int DocumentCommands::schema(const TCliOptions &o)
{
    const QJsonObject schema = SettingsSchema::of(o.typeCode);
    if (schema.isEmpty())
        return refuse(QStringLiteral("--type: device type %1 has no profile").arg(o.typeCode));
    const QByteArray text = QJsonDocument(schema).toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
    return ExitOk;
}
