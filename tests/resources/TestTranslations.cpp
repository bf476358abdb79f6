// The English translation against the code. lupdate runs with the update step's own arguments
// (lupdate_args.txt, written by resources/CMakeLists.txt) on a temporary copy of the committed
// QtLanguage_en.ts; the committed file itself is only read. A failure names the messages.
#include "resources/ZarvoResources.h"
#include "model/DeviceCommandTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

struct TsMessage {
    QString context;
    QString source;
    QString comment;
    QString type;             // of the translation: "", "unfinished", "obsolete" or "vanished"
    QStringList translations; // the translation, or each numerus form
    QStringList locations;    // the file names of the <location> elements, as written

    QString name() const
    {
        return comment.isEmpty() ? QStringLiteral("%1: \"%2\"").arg(context, source)
                                 : QStringLiteral("%1: \"%2\" (%3)").arg(context, source, comment);
    }
    bool finished() const
    {
        if (!type.isEmpty() || translations.isEmpty())
            return false;
        for (const QString &t : translations) {
            if (t.isEmpty())
                return false;
        }
        return true;
    }
};

// The messages of a .ts file by context, source and comment; empty with *error set when the file
// cannot be read.
QMap<QString, TsMessage> readTs(const QString &path, QString *error)
{
    QMap<QString, TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage m;
    bool numerus = false; // the translation is a list of numerus forms
    // The file name of a <location> without one is the one of the location before it.
    QString lastFile;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                m = TsMessage();
                m.context = context;
                numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (name == QLatin1String("source")) {
                m.source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                m.comment = xml.readElementText();
            } else if (name == QLatin1String("location")) {
                const QString file = xml.attributes().value(QLatin1String("filename")).toString();
                if (!file.isEmpty())
                    lastFile = file;
                m.locations.append(lastFile);
            } else if (name == QLatin1String("translation")) {
                m.type = xml.attributes().value(QLatin1String("type")).toString();
                if (!numerus)
                    m.translations.append(xml.readElementText());
            } else if (name == QLatin1String("numerusform")) {
                m.translations.append(xml.readElementText());
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            messages.insert(m.context + QChar(0x1F) + m.source + QChar(0x1F) + m.comment, m);
            m = TsMessage();
        }
    }
    if (xml.hasError())
        *error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    return messages;
}

QByteArray sha1Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// The failure text for `names` under `title`. Qt Test cuts a failure message short, so each name
// is also written on a line of its own.
QString listed(const QString &title, const QStringList &names)
{
    for (const QString &name : names)
        qWarning().noquote() << title << name;
    return title + QStringLiteral("\n  ") + names.join(QStringLiteral("\n  "));
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(QStringLiteral(ZARVO_LUPDATE)).isExecutable(), ZARVO_LUPDATE);
        QFile argsFile(QStringLiteral(ZARVO_LUPDATE_ARGS_FILE));
        QVERIFY2(argsFile.open(QIODevice::ReadOnly | QIODevice::Text), ZARVO_LUPDATE_ARGS_FILE);
        QStringList args;
        for (const QByteArray &line : argsFile.readAll().split('\n')) {
            if (!line.isEmpty())
                args.append(QString::fromUtf8(line));
        }

        m_committedHash = sha1Of(m_tsPath);
        QVERIFY(!m_committedHash.isEmpty());
        QString error;
        m_committed = readTs(m_tsPath, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // The update step, on a copy.
        QVERIFY(m_dir.isValid());
        m_updatedPath = m_dir.filePath(QStringLiteral("QtLanguage_en.ts"));
        QVERIFY(QFile::copy(m_tsPath, m_updatedPath));
        QFile::setPermissions(m_updatedPath, QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(ZARVO_LUPDATE),
                      args + QStringList{QStringLiteral("-ts"), m_updatedPath});
        QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
        const QString output = QString::fromLocal8Bit(lupdate.readAll());
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(output));
        m_updated = readTs(m_updatedPath, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(!m_updated.isEmpty(), qPrintable(output));
    }

    // Every message of the code has its English, finished.
    void everyMessageIsTranslated()
    {
        QStringList missing;
        for (const TsMessage &m : qAsConst(m_updated)) {
            if (m.type != QLatin1String("obsolete") && m.type != QLatin1String("vanished") && !m.finished())
                missing.append(m.name());
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(listed(QStringLiteral("Messages without a finished English translation "
                                                  "(translate them in resources/QtLanguage_en.ts):"),
                                   missing)));
    }

    // The committed file holds no message that the code no longer has.
    void noObsoleteMessages()
    {
        QStringList stale;
        for (const TsMessage &m : qAsConst(m_committed)) {
            if (m.type == QLatin1String("obsolete") || m.type == QLatin1String("vanished"))
                stale.append(m.name());
        }
        QVERIFY2(
            stale.isEmpty(),
            qPrintable(listed(QStringLiteral("Obsolete messages in resources/QtLanguage_en.ts:"), stale)));
    }

    // The committed file has exactly the messages the update step finds in the code.
    void committedFileIsUpToDate()
    {
        QStringList added;
        QStringList gone;
        for (auto it = m_updated.constBegin(); it != m_updated.constEnd(); ++it) {
            if (!m_committed.contains(it.key()))
                added.append(it->name());
        }
        for (auto it = m_committed.constBegin(); it != m_committed.constEnd(); ++it) {
            if (!m_updated.contains(it.key()))
                gone.append(it->name());
        }
        QVERIFY2(added.isEmpty(),
                 qPrintable(listed(QStringLiteral("Messages of the code missing from "
                                                  "resources/QtLanguage_en.ts (build the target "
                                                  "update_translations, then translate them):"),
                                   added)));
        QVERIFY2(gone.isEmpty(),
                 qPrintable(listed(QStringLiteral("Messages of resources/QtLanguage_en.ts that the code "
                                                  "no longer has (build the target update_translations):"),
                                   gone)));
    }

    // Each message says where the code uses it, by a path relative to the .ts file.
    void locationsAreRelative()
    {
        const QDir tsDir = QFileInfo(m_tsPath).absoluteDir();
        QStringList wrong;
        for (const TsMessage &m : qAsConst(m_committed)) {
            if (m.locations.isEmpty())
                wrong.append(m.name() + QStringLiteral(" has no location"));
            for (const QString &file : m.locations) {
                if (QDir::isAbsolutePath(file) || !QFileInfo::exists(tsDir.filePath(file)))
                    wrong.append(m.name() + QStringLiteral(" at ") + file);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(listed(QStringLiteral("Bad source locations:"), wrong)));
    }

    // The status texts of the device commands come from a table, not from a tr() call: each of
    // them has English in the compiled translation.
    void deviceCommandTextsAreTranslated()
    {
        initZarvoResources();
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/QtLanguage_en.qm")));
        QStringList untranslated;
        for (const TDeviceCommandRow &c : device_commands) {
            for (const char *text : {c.sentText, c.failedText}) {
                if (text && english.translate("usb_handler", text).isEmpty())
                    untranslated.append(QString::fromUtf8(text));
            }
        }
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(listed(QStringLiteral("Device command texts without English:"), untranslated)));
    }

    // Running the check leaves the committed file as it was.
    void committedFileUntouched() { QCOMPARE(sha1Of(m_tsPath), m_committedHash); }

private:
    const QString m_tsPath = QStringLiteral(ZARVO_TS_FILE);
    QTemporaryDir m_dir;
    QString m_updatedPath;
    QByteArray m_committedHash;
    QMap<QString, TsMessage> m_committed;
    QMap<QString, TsMessage> m_updated;
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "TestTranslations.moc"
