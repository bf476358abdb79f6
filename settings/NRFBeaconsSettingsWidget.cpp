#include "settings/NRFBeaconsSettingsWidget.h"

#include "settings/combo_widget.h"
#include "settings/line_edit_widget.h"

#include <QVBoxLayout>

namespace
{

// 5034 byte 0: the reader's interface (0 off, 1 RS-232, 2 RS-485). 5035/t bytes 0..3: the
// identifier of radio tag t + 1, unsigned 32-bit little-endian, 0 an empty slot.
constexpr quint16 kInterfaceSetting = 5034;
constexpr quint16 kTagSetting = 5035;
constexpr quint8 kTagBytes = 4;
const char kTagMask[] = ">HHHHHHHH";

} // namespace

NRFBeaconsSettingsWidget::NRFBeaconsSettingsWidget(const TDeviceProfile &profile, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout;
    TComboDesc reader;
    reader.label = tr("Интерфейс подключения считывателя радиометок");
    reader.data = {kInterfaceSetting, 0, 0, 1};
    reader.type = 1;
    reader.items = QStringList{tr("Выключен"), QStringLiteral("RS-232"), QStringLiteral("RS-485")};
    auto *combo = new combo_widget(reader, profile, this);
    connect(this, &NRFBeaconsSettingsWidget::update_set_views, combo, &combo_widget::Get_data);
    layout->addWidget(combo);

    const QString caption = tr("Радиометка %1");
    for (quint16 t = 0; t < profile.radio_tags; ++t) {
        TLineEditDesc tag;
        tag.label = caption.arg(t + 1);
        tag.data = {kTagSetting, t, 0, kTagBytes};
        tag.mode = ELineEditMode::HexU32;
        tag.input_mask = QLatin1String(kTagMask);
        auto *editor = new line_edit_widget(tag, profile, this);
        connect(this, &NRFBeaconsSettingsWidget::update_set_views, editor, &line_edit_widget::Get_data);
        layout->addWidget(editor);
    }
    setLayout(layout);
}

void NRFBeaconsSettingsWidget::GetData()
{
    emit update_set_views();
}
