#include "settings/TranslationSettingsWidget.h"

#include "model/StateTable.h"
#include "model/TransmissionRules.h"
#include "settings/PageKit.h"
#include "settings/check_edit_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStringList>

#include <iterator>

namespace
{

constexpr int kStretchColumn = 4;
constexpr int kStretch = 2;

const char *const kHeader[] = {
    QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Наименование датчика</b>"),
    QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Передача с треком</b>"),
    QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Передача с периодом</b>"),
    QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Передача при изменении</b>"),
};

} // namespace

TranslationSettingsWidget::TranslationSettingsWidget(bool english, const TDeviceProfile &profile,
                                                     QWidget *parent)
    : QWidget(parent), m_english(english), m_profile(profile)
{
    // A white page without a style sheet: a style sheet on the page would be matched against each
    // of its thousands of widgets.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    m_grid = new QGridLayout(this);
    for (int column = 0; column < int(std::size(kHeader)); ++column)
        m_grid->addWidget(new QLabel(tr(kHeader[column]), this), 0, column);
    m_grid->setColumnStretch(kStretchColumn, kStretch);
}

void TranslationSettingsWidget::GetData()
{
    emit update_set_views();
}

void TranslationSettingsWidget::showEvent(QShowEvent *event)
{
    buildRows();
    QWidget::showEvent(event);
}

void TranslationSettingsWidget::buildRows()
{
    if (m_built)
        return;
    m_built = true;
    const QString trackTip =
        tr("Если галочка установлена, показания датчика будут передаваться с каждой новой точкой трека");
    const QString periodTip = tr("Если галочка установлена, показания датчика будут передаваться с "
                                 "фиксированным периодом, в секундах");
    const QString changeTip = tr("Если галочка установлена, показания датчика будут передаваться при "
                                 "изменении более чем на указанную величину");
    // The editors of a row have no caption: they are named after the parameter and their column.
    QStringList columns;
    for (int column = 1; column < int(std::size(kHeader)); ++column)
        columns.append(tr(kHeader[column]).remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")));
    // The editor of each column, from the setting field table; each row's editors edit its
    // parameter's record (the subid is the parameter's id).
    auto column = [this](const char *key, const QString &tip) {
        TCheckEditDesc desc = PageKit::checkEdit(PageKit::field(key, m_profile));
        desc.label.clear();
        desc.tooltip = tip;
        return desc;
    };
    const TCheckEditDesc track = column("transmission.{param}.with_track", trackTip);
    const TCheckEditDesc period = column("transmission.{param}.period", periodTip);
    const TCheckEditDesc threshold = column("transmission.{param}.change_threshold", changeTip);
    const TCheckEditDesc onChange = column("transmission.{param}.on_change", changeTip);
    auto editor = [this](TCheckEditDesc desc, quint16 id, const QString &name) {
        desc.data.subid = id;
        desc.group = name;
        auto *widget = new check_edit_widget(desc, m_profile, this);
        connect(this, &TranslationSettingsWidget::update_set_views, widget, &check_edit_widget::Get_data);
        return widget;
    };

    int row = 1;
    for (int r = 1; r < state_param_count; ++r) {
        const TStateParam &param = state_params[r];
        if (const char *caption = TransmissionRules::captionBefore(param.id))
            m_grid->addWidget(new QLabel(tr(caption), this), row++, 0);
        if (!TransmissionRules::hasRow(param.id) || !state_param_available(param.id, m_profile))
            continue;
        const QString name = param.name(m_english ? StateLanguageEnglish : StateLanguageRussian);
        const QString prefix = name + QStringLiteral(": ");
        m_grid->addWidget(new QLabel(name, this), row, 0);
        m_grid->addWidget(editor(track, param.id, prefix + columns[0]), row, 1);
        m_grid->addWidget(editor(period, param.id, prefix + columns[1]), row, 2);
        const TransmissionRules::EChange change = TransmissionRules::changeOf(param.id, param.type);
        if (change != TransmissionRules::EChange::None)
            m_grid->addWidget(editor(change == TransmissionRules::EChange::CheckSpin ? threshold : onChange,
                                     param.id, prefix + columns[2]),
                              row, 3);
        ++row;
    }
}
