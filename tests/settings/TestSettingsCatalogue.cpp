// The setting field table against the settings pages as built: for every device type, each editor
// the pages bind is a field of the table, and each field of the table has its editor.

#include "SettingsTestKit.h"
#include "model/SettingFieldTable.h"
#include "settings/SettingsPages.h"
#include "settings/TranslationSettingsWidget.h"

#include <QSet>
#include <QTreeView>
#include <QtTest>

namespace {

// A field's bytes: "id/subid bytes first+count".
QString run(quint16 id, quint16 subid, int first, int count)
{
    return QStringLiteral("%1/%2 bytes %3+%4").arg(id).arg(subid).arg(first).arg(count);
}

template <typename Editor> void collect(const QObject *root, QSet<QString> *out)
{
    for (Editor *e : root->findChildren<Editor *>()) {
        if (!e->isBound())
            continue;
        const TSettingField &f = e->field().field();
        out->insert(run(f.id, f.subid, f.first, f.count));
    }
}

} // namespace

class TestSettingsCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initZarvoResources(); }
    void editorsAreTheTablesFields_data();
    void editorsAreTheTablesFields();
    void englishCaptionsAreTheTranslations();
};

void TestSettingsCatalogue::editorsAreTheTablesFields_data()
{
    QTest::addColumn<int>("type");
    for (const TDeviceProfileEntry &e : device_profile_table)
        QTest::addRow("%d", e.code) << int(e.code);
}

void TestSettingsCatalogue::editorsAreTheTablesFields()
{
    QFETCH(int, type);
    const TDeviceProfile profile = SettingsTestKit::profileOf(type);
    SettingsTestKit::Assembly a;
    using Build = void (*)(QTreeView *, const TDeviceProfile &, const PageContext &);
    for (Build build : {Build(build_connection_page), Build(build_track_page), Build(build_power_page),
                        Build(build_security_page), Build(build_geozones_page), Build(build_sensors_page)})
        build(new QTreeView(a.widgets.get()), profile, a.context);
    build_transmission_page(profile, a.context)->setParent(a.widgets.get());
    for (TranslationSettingsWidget *t : a.widgets->findChildren<TranslationSettingsWidget *>())
        t->buildRows(); // else built when first shown
    if (profile.has_can)
        build_can_settings_tab(profile, a.context)->setParent(a.widgets.get());
    if (profile.has_radio_tag_scanner)
        build_radio_tags_settings_tab(profile, a.context)->setParent(a.widgets.get());

    QSet<QString> editors;
    collect<check_edit_widget>(a.widgets.get(), &editors);
    collect<line_edit_widget>(a.widgets.get(), &editors);
    collect<combo_widget>(a.widgets.get(), &editors);

    QSet<QString> fields;
    for (const TNamedField &f : setting_fields(profile)) {
        // The scenarios have pages of their own; the server's PIN box is a plain check box.
        if (QLatin1String(f.row->page) == QLatin1String("scenarios") || f.row->type == EFieldType::Yes2No1)
            continue;
        fields.insert(run(f.id, f.subid, f.row->byte, f.row->width));
    }
    QStringList notInTable = (editors - fields).values();
    QStringList noEditor = (fields - editors).values();
    notInTable.sort();
    noEditor.sort();
    QVERIFY2(notInTable.isEmpty(), qPrintable(QStringLiteral("editors not in the table: ") + notInTable.mid(0, 10).join(QLatin1String(", "))));
    QVERIFY2(noEditor.isEmpty(), qPrintable(QStringLiteral("fields without an editor: ") + noEditor.mid(0, 10).join(QLatin1String(", "))));
}

// The table's English captions are those of the compiled translation; a caption without one (a
// name such as "APN:") reads the same in both languages.
void TestSettingsCatalogue::englishCaptionsAreTheTranslations()
{
    SettingsTestKit::English english;
    QVERIFY(english.loaded());
    for (const TSettingFieldRow &row : setting_field_rows) {
        const QString translated = QCoreApplication::translate(row.context, row.caption);
        QCOMPARE(row.captionEn ? QString::fromUtf8(row.captionEn) : QString::fromUtf8(row.caption), translated);
    }
}

QTEST_MAIN(TestSettingsCatalogue)
#include "TestSettingsCatalogue.moc"
