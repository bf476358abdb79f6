#include "settings/TranslationSettingsWidget.h"

#include "model/StateTable.h"
#include "model/TransmissionRules.h"
#include "settings/check_edit_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStringList>

#include <iterator>

namespace
{

constexpr quint16 kTransmissionSetting = 3004;
constexpr int kStretchColumn = 4;
constexpr int kStretch = 2;

const char *const kHeader[] = {
    QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Наименование датчика</b>"),
    QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Передача с треком</b>"),
    QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Передача с периодом</b>"),
    QT_TRANSLATE_NOOP("TranslationSettingsWidget", "<b>Передача при изменении</b>"),
};

} // namespace

TranslationSettingsWidget::TranslationSettingsWidget(bool english, const TDeviceProfile &profile, QWidget *parent)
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
    const QString trackTip = tr("Если галочка установлена, показания датчика будут передаваться с каждой новой точкой трека");
    const QString periodTip = tr("Если галочка установлена, показания датчика будут передаваться с фиксированным периодом, в секундах");
    const QString changeTip = tr("Если галочка установлена, показания датчика будут передаваться при изменении более чем на указанную величину");
    // The editors of a row have no caption: they are named after the parameter and their column.
    QStringList columns;
    for (int column = 1; column < int(std::size(kHeader)); ++column)
        columns.append(tr(kHeader[column]).remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")));
    auto editor = [this](quint16 id, quint8 byte, quint8 type, qint32 max, const QString &tip, bool spin,
                         const QString &name) {
        TCheckEditDesc desc;
        desc.data = {kTransmissionSetting, id, byte, quint8(type == 2 ? 2 : 1)};
        desc.type = type;
        desc.min = spin ? 1 : 0;
        desc.max = max;
        desc.tooltip = tip;
        desc.has_check = true;
        desc.has_spin = spin;
        auto *widget = new check_edit_widget(desc, m_profile, this);
        connect(this, &TranslationSettingsWidget::update_set_views, widget, &check_edit_widget::Get_data);
        widget->checkBox()->setAccessibleName(name);
        if (widget->spinBox())
            widget->spinBox()->setAccessibleName(name);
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
        m_grid->addWidget(editor(param.id, 0, 1, 1, trackTip, false, prefix + columns[0]), row, 1);
        m_grid->addWidget(editor(param.id, 1, 2, 65535, periodTip, true, prefix + columns[1]), row, 2);
        const TransmissionRules::EChange change = TransmissionRules::changeOf(param.id, param.type);
        if (change != TransmissionRules::EChange::None)
            m_grid->addWidget(editor(param.id, 3, 1, 255, changeTip, change == TransmissionRules::EChange::CheckSpin,
                                     prefix + columns[2]),
                              row, 3);
        ++row;
    }
}
