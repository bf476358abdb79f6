/*
 * Takes the permitted dependencies between folders from the table in README.md and holds the
 * quoted includes of the sources against them. Qt Test runs initTestCase() first, which fills
 * m_uses; the data function then makes a row of each layer found there, and the test scans that
 * layer's files. Permitting a new dependency therefore means editing the README table, not this
 * code.
 */
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// The layers of the source tree include only what the README's layout table lets them use.
class TestLayerDependencies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void includesFollowTheTable_data();
    void includesFollowTheTable();

private:
    // folder -> folders it may use (itself included)
    QMap<QString, QStringList> m_uses;
};

void TestLayerDependencies::initTestCase()
{
    QFile readme(QStringLiteral(ZARVO_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // | `folder/` | what | `a/`, `b/` |
    static const QRegularExpression row(QStringLiteral("^\\| `([a-z]+)/` \\|[^|]*\\|([^|]*)\\|$"),
                                        QRegularExpression::MultilineOption);
    static const QRegularExpression folder(QStringLiteral("`([a-z]+)/`"));
    for (auto rows = row.globalMatch(text); rows.hasNext();) {
        const auto m = rows.next();
        // A folder may always include itself, so it starts its own list: a row for a/ that names
        // b/ and c/ gives {a, b, c}, and one with an empty last cell gives {a}.
        QStringList uses{m.captured(1)};
        for (auto f = folder.globalMatch(m.captured(2)); f.hasNext();)
            uses.append(f.next().captured(1));
        m_uses.insert(m.captured(1), uses);
    }
    // A table row that no longer fits the pattern would drop out of m_uses and its layer would go
    // unchecked without notice; this makes such a loss fail.
    for (const char *layer : {"model", "link", "worker", "pages", "state", "settings", "app", "cli"})
        QVERIFY2(m_uses.contains(QLatin1String(layer)), layer);
}

void TestLayerDependencies::includesFollowTheTable_data()
{
    QTest::addColumn<QString>("layer");
    for (auto it = m_uses.constBegin(); it != m_uses.constEnd(); ++it) {
        if (it.key() != QLatin1String("tests") && it.key() != QLatin1String("bench"))
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
}

void TestLayerDependencies::includesFollowTheTable()
{
    QFETCH(QString, layer);
    const QStringList allowed = m_uses.value(layer);
    // Only the first folder of a quoted path counts, so "labels/qr/QrEncoder.h" yields labels.
    // Includes in angle brackets and plain file names without a folder do not match.
    static const QRegularExpression include(QStringLiteral("^#include \"([a-z]+)/"), QRegularExpression::MultilineOption);
    // Offending includes are gathered over the whole layer, so that one run reports them together.
    QStringList wrong;
    QDirIterator files(QStringLiteral(ZARVO_SOURCE_DIR "/") + layer, {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(file.readAll());
        for (auto m = include.globalMatch(source); m.hasNext();) {
            const QString used = m.next().captured(1);
            if (!allowed.contains(used))
                wrong.append(file.fileName() + QStringLiteral(" includes ") + used + QLatin1Char('/'));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestLayerDependencies)
#include "TestLayerDependencies.moc"
