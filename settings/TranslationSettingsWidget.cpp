#include "settings/TranslationSettingsWidget.h"

#include "model/StateTable.h"
#include "model/TransmissionRules.h"
#include "settings/PageKit.h"
#include "settings/check_edit_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStringList>
#include <QTimer>

#include <iterator>
#include <limits>
#include <utility>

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
    // The rows come in blocks, one per turn of building, each a grid of its own: a block added
    // lays out only itself. The blocks' columns share their widths, so the rows line up as one grid.
    m_blocks = new QVBoxLayout(this);
    m_blocks->addStretch(1);
    QGridLayout *header = newBlock();
    for (int column = 0; column < int(std::size(kHeader)); ++column)
        header->addWidget(new QLabel(tr(kHeader[column]), this), 0, column);
    alignBlocks();
}

QGridLayout *TranslationSettingsWidget::newBlock()
{
    auto *block = new QWidget(this);
    auto *grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(kStretchColumn, kStretch);
    m_blocks->insertWidget(m_blocks->count() - 1, block);
    m_grids.append(grid);
    return grid;
}

void TranslationSettingsWidget::alignBlocks()
{
    // The block built last is measured when it is made and again on the next turn, once its widgets
    // are polished (shown): a style may widen them.
    if (!m_grids.isEmpty()) {
        QGridLayout *last = m_grids.last();
        for (int i = 0; i < last->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            last->getItemPosition(i, &row, &column, &rows, &columns);
            if (QWidget *w = last->itemAt(i)->widget())
                m_widths[column] = qMax(m_widths[column], w->sizeHint().width());
        }
    }
    for (QGridLayout *grid : qAsConst(m_grids)) {
        for (int column = 0; column < kStretchColumn; ++column) {
            if (grid->columnMinimumWidth(column) != m_widths[column])
                grid->setColumnMinimumWidth(column, m_widths[column]);
        }
    }
}

void TranslationSettingsWidget::GetData()
{
    emit update_set_views();
}

void TranslationSettingsWidget::showEvent(QShowEvent *event)
{
    if (!std::exchange(m_started, true)) {
        buildMoreRows(kFirstRows);
        continueLater();
    }
    QWidget::showEvent(event);
}

void TranslationSettingsWidget::continueLater()
{
    if (m_built)
        return;
    QTimer::singleShot(0, this, [this] {
        alignBlocks();
        buildMoreRows(kRowsPerTurn);
        continueLater();
    });
}

void TranslationSettingsWidget::buildRows()
{
    m_started = true;
    buildMoreRows(std::numeric_limits<int>::max());
}

// The editor of each column, from the setting field table, with the column's tool tip; the editors
// of a row have no caption: they are named after the parameter and their column.
struct TranslationSettingsWidget::TColumns {
    QStringList names;
    TCheckEditDesc track;
    TCheckEditDesc period;
    TCheckEditDesc threshold;
    TCheckEditDesc onChange;
};

TranslationSettingsWidget::~TranslationSettingsWidget() = default;

void TranslationSettingsWidget::buildMoreRows(int rows)
{
    if (m_built)
        return;
    if (!m_columns) {
        const QString trackTip =
            tr("Если галочка установлена, показания датчика будут передаваться с каждой новой точкой трека");
        const QString periodTip = tr("Если галочка установлена, показания датчика будут передаваться с "
                                     "фиксированным периодом, в секундах");
        const QString changeTip = tr("Если галочка установлена, показания датчика будут передаваться при "
                                     "изменении более чем на указанную величину");
        auto column = [this](const char *key, const QString &tip) {
            TCheckEditDesc desc = PageKit::checkEdit(PageKit::field(key, m_profile));
            desc.label.clear();
            desc.tooltip = tip;
            return desc;
        };
        m_columns = std::make_unique<TColumns>();
        for (int c = 1; c < int(std::size(kHeader)); ++c)
            m_columns->names.append(tr(kHeader[c]).remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")));
        m_columns->track = column("transmission.{param}.with_track", trackTip);
        m_columns->period = column("transmission.{param}.period", periodTip);
        m_columns->threshold = column("transmission.{param}.change_threshold", changeTip);
        m_columns->onChange = column("transmission.{param}.on_change", changeTip);
    }
    // Each row's editors edit its parameter's record (the subid is the parameter's id).
    auto editor = [this](TCheckEditDesc desc, quint16 id, const QString &name) {
        desc.data.subid = id;
        desc.group = name;
        auto *widget = new check_edit_widget(desc, m_profile, this);
        connect(this, &TranslationSettingsWidget::update_set_views, widget, &check_edit_widget::Get_data);
        return widget;
    };
    const TColumns &columns = *m_columns;
    QGridLayout *grid = newBlock();
    int row = 0;
    int built = 0;
    for (; m_next_param < state_param_count && built < rows; ++m_next_param) {
        const TStateParam &param = state_params[m_next_param];
        if (const char *caption = TransmissionRules::captionBefore(param.id))
            grid->addWidget(new QLabel(tr(caption), this), row++, 0);
        if (!TransmissionRules::hasRow(param.id) || !state_param_available(param.id, m_profile))
            continue;
        const QString name = param.name(m_english ? StateLanguageEnglish : StateLanguageRussian);
        const QString prefix = name + QStringLiteral(": ");
        grid->addWidget(new QLabel(name, this), row, 0);
        grid->addWidget(editor(columns.track, param.id, prefix + columns.names[0]), row, 1);
        grid->addWidget(editor(columns.period, param.id, prefix + columns.names[1]), row, 2);
        const TransmissionRules::EChange change = TransmissionRules::changeOf(param.id, param.type);
        if (change != TransmissionRules::EChange::None)
            grid->addWidget(editor(change == TransmissionRules::EChange::CheckSpin ? columns.threshold
                                                                                   : columns.onChange,
                                   param.id, prefix + columns.names[2]),
                            row, 3);
        ++row;
        ++built;
    }
    alignBlocks();
    if (m_next_param >= state_param_count) {
        m_built = true;
        m_columns.reset();
    }
}
