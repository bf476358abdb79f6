#include "settings/ServerSettingsWidget.h"

#include "settings/check_edit_widget.h"
#include "settings/combo_widget.h"
#include "settings/line_edit_widget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <iterator>

namespace
{

// 3006/s byte 0: the server demands the PIN.
constexpr quint16 kUsePinSetting = 3006;
constexpr quint8 kPinUsed = 2;
constexpr quint8 kPinUnused = 1;

enum class EServerEditor { Combo, Line, Check };

// One editor of a server slot s: `count` bytes from `byte` of setting (id, s). A Combo or Check
// editor's number has the width of `type`; a Check editor with a range has a check box and a spin
// box of that range. A Line editor takes `mode` and `validator`.
struct TServerEditor {
    EServerEditor kind;
    quint16 id;
    quint8 byte;
    quint8 count;
    quint8 type;
    ELineEditMode mode;
    qint32 min;
    qint32 max;
    const char *caption;
    const char *tooltip;
    const char *validator;
    bool secret;
    // The tool tip ends with an example host name.
    bool example;
};

// In the order of the layout; the PIN is the last and goes beside the box.
constexpr TServerEditor kServerEditors[] = {
    {EServerEditor::Combo, 3001, 34, 1, 1, ELineEditMode::Text, 0, 0,
     QT_TRANSLATE_NOOP("ServerSettingsWidget", "Протокол обмена данными с сервером"),
     QT_TRANSLATE_NOOP("ServerSettingsWidget", "Описание"), nullptr, false, false},
    {EServerEditor::Line, 3001, 0, 31, 0, ELineEditMode::Text, 0, 0,
     QT_TRANSLATE_NOOP("ServerSettingsWidget", "Адрес сервера:"),
     QT_TRANSLATE_NOOP("ServerSettingsWidget", "В формате 255.255.255.255:65535 или "), nullptr, false, true},
    {EServerEditor::Check, 3001, 32, 2, 2, ELineEditMode::Text, 1, 65000,
     QT_TRANSLATE_NOOP("ServerSettingsWidget", "Выходить на связь с периодом, мин."),
     QT_TRANSLATE_NOOP("ServerSettingsWidget",
                       "Если галочка установлена, устройство будет связываться\n"
                       "с сервером с заданным периодом в секундах, если снята,\n"
                       "соединение будет поддерживаться постоянно"),
     nullptr, false, false},
    // An unsigned 32-bit number: all of it is shown and accepted, in decimal.
    {EServerEditor::Line, 3005, 0, 4, 3, ELineEditMode::Decimal, 0, 0,
     QT_TRANSLATE_NOOP("ServerSettingsWidget", "Идентификатор терминала на сервере"),
     QT_TRANSLATE_NOOP("ServerSettingsWidget",
                       "Данный идентификатор использутся в протоколах EGTS, NDTP и WIALON COMBINE (если не 0)"),
     nullptr, false, false},
    // Byte 4 of 3007/s is not the configurator's.
    {EServerEditor::Line, 3007, 0, 4, 0, ELineEditMode::Text, 0, 0,
     QT_TRANSLATE_NOOP("ServerSettingsWidget", "Использовать PIN для этого сервера:"), nullptr, "[0-9]{1,4}",
     true, false},
};

// Protocol codes are the entries' indexes; only "off" is translated.
const char *const kProtocols[] = {
    QT_TRANSLATE_NOOP("ServerSettingsWidget", "Выключен"), "EGTS", "WIALON IPS", "ZARVO", "NDTP",
    "WIALON COMBINE", "TACHO ARM", "NAVIS-TRACK"};

QString text(const char *source)
{
    return source ? QCoreApplication::translate("ServerSettingsWidget", source) : QString();
}

const char kExampleHost[] = "example.com:5555";

template <typename Editor> Editor *reloaded(Editor *editor, QList<std::function<void()>> *reloads)
{
    reloads->append([editor] { editor->Get_data(); });
    return editor;
}

QWidget *editorOf(const TServerEditor &row, quint16 server, const TDeviceProfile &profile, QWidget *parent,
                  QList<std::function<void()>> *reloads)
{
    const TSettingField field{row.id, server, row.byte, row.count};
    switch (row.kind) {
    case EServerEditor::Combo: {
        TComboDesc desc;
        desc.label = text(row.caption);
        desc.data = field;
        desc.type = row.type;
        desc.tooltip = text(row.tooltip);
        desc.items.append(text(kProtocols[0]));
        for (size_t i = 1; i < std::size(kProtocols); ++i)
            desc.items.append(QString::fromLatin1(kProtocols[i]));
        return reloaded(new combo_widget(desc, profile, parent), reloads);
    }
    case EServerEditor::Line: {
        TLineEditDesc desc;
        desc.label = text(row.caption);
        desc.data = field;
        desc.tooltip = text(row.tooltip) + (row.example ? QLatin1String(kExampleHost) : QLatin1String());
        desc.validator = row.validator ? QLatin1String(row.validator) : QString();
        desc.mode = row.mode;
        desc.secret = row.secret;
        return reloaded(new line_edit_widget(desc, profile, parent), reloads);
    }
    case EServerEditor::Check: {
        TCheckEditDesc desc;
        desc.label = text(row.caption);
        desc.data = field;
        desc.type = row.type;
        desc.min = row.min;
        desc.max = row.max;
        desc.tooltip = text(row.tooltip);
        desc.has_check = true;
        desc.has_spin = true;
        return reloaded(new check_edit_widget(desc, profile, parent), reloads);
    }
    }
    return nullptr;
}

} // namespace

ServerSettingsWidget::ServerSettingsWidget(unsigned char index, const TDeviceProfile &profile, QWidget *parent)
    : QWidget(parent), m_pin_used(TSettingField{kUsePinSetting, index, 0, 1}, profile)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        text(QT_TRANSLATE_NOOP("ServerSettingsWidget", "<b>Настройки сервера %1</b>")).arg(int(index) + 1), this));
    QWidget *editor = nullptr;
    for (const TServerEditor &row : kServerEditors) {
        if (editor)
            layout->addWidget(editor);
        editor = editorOf(row, index, profile, this, &m_reloads);
    }
    m_pin = qobject_cast<line_edit_widget *>(editor);
    auto *pinRow = new QHBoxLayout;
    m_use_pin = new QCheckBox(this);
    m_use_pin->setAccessibleName(text(kServerEditors[std::size(kServerEditors) - 1].caption));
    pinRow->addWidget(m_use_pin);
    pinRow->addWidget(m_pin);
    layout->addLayout(pinRow);
    connect(m_use_pin, &QCheckBox::stateChanged, this, &ServerSettingsWidget::Set_use_pin);
    Get_data();
}

void ServerSettingsWidget::Get_data()
{
    for (const std::function<void()> &reload : qAsConst(m_reloads))
        reload();
    const bool used = m_pin_used.isBound() && m_pin_used.readUnsigned() > kPinUnused;
    const QSignalBlocker blocker(m_use_pin);
    m_use_pin->setChecked(used);
    m_use_pin->setEnabled(m_pin_used.isBound());
    m_pin->setEnabled(used);
}

void ServerSettingsWidget::Set_use_pin(int state)
{
    if (!m_pin_used.writeUnsigned(state ? kPinUsed : kPinUnused))
        return;
    m_pin->setEnabled(state != 0);
}
