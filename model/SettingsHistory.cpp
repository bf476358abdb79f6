/*
 * Keeps dated copies of a tracker's settings and finds them again. There is no index: the file
 * name carries the time, and entries() rebuilds the sorted list from the folder on each call.
 * keep() writes the new copy first and then uses that list to remove what exceeds kNewest, while
 * find() searches the same list.
 */
#include "model/SettingsHistory.h"

#include "model/AtomicFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace
{

// The quoted T and Z are literal characters, so Qt does not read the Z as a time zone.
const QString kTimeFormat = QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'");
const QString kSuffix = QStringLiteral(".zsf");
constexpr int kStampLength = 19; // 20261218T140203123Z

} // namespace

SettingsHistory::SettingsHistory(const QString &root) : m_root(root) {}

QString SettingsHistory::standardRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Zarvo/settings-history");
}

bool SettingsHistory::isValidImei(const QString &imei)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    return digits.match(imei).hasMatch();
}

QString SettingsHistory::folder(const QString &imei) const
{
    return m_root + QLatin1Char('/') + imei;
}

QString SettingsHistory::keep(const QString &imei, const QByteArray &settingsFile, QString *error,
                              const QDateTime &now) const
{
    // Checked before the IMEI becomes part of a path.
    if (!isValidImei(imei)) {
        *error = QStringLiteral("the tracker's IMEI is unknown");
        return QString();
    }
    const QString dir = folder(imei);
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("cannot make the folder %1").arg(dir);
        return QString();
    }
    // Two writes within a millisecond get a suffix, so neither replaces the other.
    const QString stamp = now.toUTC().toString(kTimeFormat);
    QString path = dir + QLatin1Char('/') + stamp + kSuffix;
    // The first copy has no number and the next one gets 2: stamp.zsf, then stamp-2.zsf.
    for (int n = 2; QFile::exists(path); ++n)
        path = dir + QLatin1Char('/') + stamp + QStringLiteral("-%1").arg(n) + kSuffix;
    QString why;
    if (AtomicFile::write(path, settingsFile, &why) != EFileWrite::Written) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, why);
        return QString();
    }
    // Old copies are removed only after the new one is written, so a failed write costs none of
    // them. With 101 entries, index 100, the oldest, goes. Files whose names do not parse as a
    // time are not listed, so they are neither counted nor removed.
    const QList<TSettingsHistoryEntry> all = entries(imei);
    for (int i = kNewest; i < all.size(); ++i)
        QFile::remove(all.at(i).path);
    return path;
}

QList<TSettingsHistoryEntry> SettingsHistory::entries(const QString &imei) const
{
    QList<TSettingsHistoryEntry> out;
    if (!isValidImei(imei))
        return out;
    const QDir dir(folder(imei));
    // Newest first: by the time, then by the suffix that a second write in the same millisecond got.
    QStringList names = dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files);
    auto suffix = [](const QString &file) {
        // The stamp fills positions 0 to 18 and position 19 is skipped. "-2.zsf" after the stamp
        // leaves "2.zsf" and gives 2; ".zsf" leaves "zsf", which is no number and gives 0, so the
        // unnumbered copy sorts as the oldest of its millisecond.
        return file.mid(kStampLength + 1).section(QLatin1Char('.'), 0, 0).toInt();
    };
    std::sort(names.begin(), names.end(), [&suffix](const QString &a, const QString &b) {
        const QString ta = a.left(kStampLength), tb = b.left(kStampLength);
        // Stamps have a fixed width, so text order is time order. Suffixes are compared as
        // numbers, which puts 10 after 9.
        return ta != tb ? ta > tb : suffix(a) > suffix(b);
    });
    for (const QString &file : names) {
        const QString name = file.left(file.size() - kSuffix.size());
        QDateTime time = QDateTime::fromString(name.left(kStampLength), kTimeFormat);
        if (!time.isValid())
            continue; // not one of ours
        // The parsed time is taken as local because the Z was a mere literal; this relabels it as
        // UTC without shifting the clock.
        time.setTimeSpec(Qt::UTC);
        out.append(TSettingsHistoryEntry{name, time, dir.filePath(file)});
    }
    return out;
}

TSettingsHistoryEntry SettingsHistory::find(const QString &imei, const QString &name) const
{
    const QList<TSettingsHistoryEntry> all = entries(imei);
    if (name == QLatin1String("latest"))
        return all.isEmpty() ? TSettingsHistoryEntry{} : all.first();
    for (const TSettingsHistoryEntry &e : all) {
        if (e.name == name)
            return e;
    }
    return TSettingsHistoryEntry{};
}
