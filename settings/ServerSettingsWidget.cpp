#include "settings/ServerSettingsWidget.h"

#include "settings/EditorHelp.h"
#include "settings/EditorRow.h"
#include "settings/PageKit.h"
#include "settings/check_edit_widget.h"
#include "settings/combo_widget.h"
#include "settings/line_edit_widget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{

// The server's PIN box: 2 ticked, 1 not.
constexpr quint8 kPinUsed = 2;
constexpr quint8 kPinUnused = 1;

enum class EServerEditor { Combo, Line, Check };

// One editor of a server slot: a field of the setting field table (its key), and what the page adds.
struct TServerEditor {
    EServerEditor kind;
    const char *key;
    const char *tooltip;
    const char *validator;
    bool secret;
    // The tool tip ends with an example host name.
    bool example;
};

// In the order of the layout; the PIN is the last and goes beside the box.
constexpr TServerEditor kServerEditors[] = {
    {EServerEditor::Combo, "server{n}.protocol", QT_TRANSLATE_NOOP("ServerSettingsWidget", "Описание"),
     nullptr, false, false},
    {EServerEditor::Line, "server{n}.address",
     QT_TRANSLATE_NOOP("ServerSettingsWidget", "В формате 255.255.255.255:65535 или "), nullptr, false, true},
    {EServerEditor::Check, "server{n}.connect_period",
     QT_TRANSLATE_NOOP("ServerSettingsWidget", "Если галочка установлена, устройство будет связываться\n"
                                               "с сервером с заданным периодом в секундах, если снята,\n"
                                               "соединение будет поддерживаться постоянно"),
     nullptr, false, false},
    // An unsigned 32-bit number: all of it is shown and accepted, in decimal.
    {EServerEditor::Line, "server{n}.terminal_id",
     QT_TRANSLATE_NOOP(
         "ServerSettingsWidget",
         "Данный идентификатор использутся в протоколах EGTS, NDTP и WIALON COMBINE (если не 0)"),
     nullptr, false, false},
    {EServerEditor::Line, "server{n}.pin", nullptr, "[0-9]{1,4}", true, false},
};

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

// The server an editor belongs to, for its accessible name: the slots' captions are alike.
QString serverGroup(quint16 server)
{
    return text(QT_TRANSLATE_NOOP("ServerSettingsWidget", "Сервер %1")).arg(int(server) + 1);
}

QWidget *editorOf(const TServerEditor &row, quint16 server, const TDeviceProfile &profile, QWidget *parent,
                  QList<std::function<void()>> *reloads)
{
    const TNamedField field = PageKit::field(row.key, profile, server + 1);
    switch (row.kind) {
    case EServerEditor::Combo: {
        TComboDesc desc = PageKit::combo(field);
        desc.group = serverGroup(server);
        desc.tooltip = text(row.tooltip);
        return reloaded(new combo_widget(desc, profile, parent), reloads);
    }
    case EServerEditor::Line: {
        TLineEditDesc desc = PageKit::lineEdit(field);
        desc.group = serverGroup(server);
        desc.tooltip = text(row.tooltip) + (row.example ? QLatin1String(kExampleHost) : QLatin1String());
        desc.validator = row.validator ? QLatin1String(row.validator) : QString();
        desc.secret = row.secret;
        return reloaded(new line_edit_widget(desc, profile, parent), reloads);
    }
    case EServerEditor::Check: {
        TCheckEditDesc desc = PageKit::checkEdit(field);
        desc.group = serverGroup(server);
        desc.tooltip = text(row.tooltip);
        return reloaded(new check_edit_widget(desc, profile, parent), reloads);
    }
    }
    return nullptr;
}

} // namespace

ServerSettingsWidget::ServerSettingsWidget(unsigned char index, const TDeviceProfile &profile,
                                           QWidget *parent)
    : QWidget(parent),
      m_pin_used(PageKit::bytes(PageKit::field("server{n}.pin_required", profile, index + 1)), profile)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        text(QT_TRANSLATE_NOOP("ServerSettingsWidget", "<b>Настройки сервера %1</b>")).arg(int(index) + 1),
        this));
    QWidget *editor = nullptr;
    for (const TServerEditor &row : kServerEditors) {
        if (editor)
            layout->addWidget(editor);
        editor = editorOf(row, index, profile, this, &m_reloads);
    }
    m_pin = qobject_cast<line_edit_widget *>(editor);
    auto *pinRow = new QHBoxLayout;
    // The box under the period's box, which sits inside its editor's margins.
    pinRow->setContentsMargins(editorIndent, 0, 0, 0);
    m_use_pin = new QCheckBox(this);
    // The box bears the PIN's caption, and the PIN beside it is its value.
    const QString pinName = m_pin->lineEdit()->accessibleName();
    m_use_pin->setAccessibleName(pinName);
    m_pin->lineEdit()->setAccessibleName(EditorHelp::valueName(pinName));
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
