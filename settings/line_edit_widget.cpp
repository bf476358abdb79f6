/*
 * Turns the text of a line edit into the bytes of a settings field and back, through FieldText.
 * Each change of the text runs Update_setting, which either writes the converted bytes or puts
 * back those saved in m_before_edit when the edit began. Losing the focus ends the edit, and
 * Get_data then replaces text that has a problem with what the field holds. The constructor must
 * set the mask, check the descriptor and fit the width in that order, since each step uses what
 * the one before has set.
 */
#include "settings/line_edit_widget.h"

#include "settings/EditorHelp.h"
#include "settings/EditorRow.h"
#include "settings/FitWidth.h"
#include "settings/InputMark.h"
#include "settings/SettingsLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QToolTip>

namespace
{

constexpr int kEditMinimumWidth = 100;
constexpr int kSpacing = 2;
constexpr int kFloatBytes = 4;
constexpr int kU32Digits = 8;

// The editors share one validator per pattern: a validator compiles its pattern for itself, and
// compiling it for each of a hundred editors of a page would cost more than building them. The
// patterns are the program's own descriptors, so the set stays small; the validators live as long
// as the application.
QValidator *sharedValidator(const QString &pattern)
{
    static QHash<QString, QPointer<QValidator>> validators;
    // A pattern seen for the first time gets a null entry, filled below. The QPointer also turns
    // null when the application object deletes its validators, so a stale one is not handed out.
    QPointer<QValidator> &validator = validators[pattern];
    if (!validator)
        validator =
            new QRegularExpressionValidator(QRegularExpression(pattern), QCoreApplication::instance());
    return validator;
}

} // namespace

line_edit_widget::line_edit_widget(const TLineEditDesc &desc, const TDeviceProfile &profile, QWidget *parent)
    : QWidget(parent), m_desc(desc), m_field(desc.data, profile)
{
    QHBoxLayout *layout = editorRow(this, kSpacing);
    if (!m_desc.label.isEmpty()) {
        auto *caption = new QLabel(m_desc.label, this);
        caption->setToolTip(m_desc.tooltip);
        layout->addWidget(caption);
    }
    layout->addStretch();

    m_edit = new QLineEdit(this);
    EditorHelp::setHelp(m_edit, m_desc.tooltip);
    m_edit->setMinimumWidth(kEditMinimumWidth);
    m_edit->setAccessibleName(EditorHelp::name({m_desc.group, m_desc.label}));
    if (!m_desc.validator.isEmpty())
        m_edit->setValidator(sharedValidator(m_desc.validator));
    if (!m_desc.input_mask.isEmpty())
        m_edit->setInputMask(m_desc.input_mask);
    // Read after the mask is set and before a value is shown. A mask that begins with a literal
    // plus reads "+" here, and Update_setting treats that text as empty.
    m_blank_text = m_edit->text();
    layout->addWidget(m_edit);

    if (m_desc.secret) {
        m_edit->setEchoMode(QLineEdit::Password);
        auto *reveal = new QToolButton(this);
        reveal->setText(tr("Показать"));
        reveal->setCheckable(true);
        // A click on the toggle must not take the focus from the line edit: the FocusOut would end
        // the edit and replace input that was refused.
        reveal->setFocusPolicy(Qt::NoFocus);
        connect(reveal, &QToolButton::toggled, m_edit, [edit = m_edit](bool shown) {
            edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        });
        layout->addWidget(reveal);
        m_reveal = reveal;
    }

    if (!checkDescriptor()) {
        qCWarning(lcSettings) << "Line editor not bound:" << m_field.describe() << "mode" << int(m_desc.mode);
        m_field = SettingField();
        setEnabled(false);
        return;
    }
    // Needs the length limit that checkDescriptor() has just set.
    fitWidth();
    m_edit->installEventFilter(this);
    // textChanged also fires for text set by the program, which is why Get_data blocks signals
    // around its setText.
    connect(m_edit, &QLineEdit::textChanged, this, &line_edit_widget::Update_setting);
    Get_data();
}

// Besides checking, sets the length limit and, for digit modes without a pattern of their own, a
// validator. It is therefore not const and has to run after the mask is set.
bool line_edit_widget::checkDescriptor()
{
    if (!m_field.isBound())
        return false;
    // With a mask, maxLength() is the mask's own length, literals included. A 16-byte HexBytes
    // field thus needs a mask of exactly 32 positions, while the other modes checked below may
    // have a shorter one.
    const bool masked = !m_desc.input_mask.isEmpty();
    const int size = m_field.size();
    // The most characters the field can be shown and stored with.
    int longest = -1;
    switch (m_desc.mode) {
    case ELineEditMode::Text:
        longest = size;
        break;
    // The length of a float's text does not follow from its 4 bytes, so this mode leaves without a
    // length limit or a default validator.
    case ELineEditMode::Float:
        return size == kFloatBytes;
    case ELineEditMode::HexBytes:
        longest = 2 * size;
        break;
    case ELineEditMode::HexU32:
        if (size != kFloatBytes)
            return false;
        longest = kU32Digits;
        break;
    case ELineEditMode::Decimal:
        if (size != 1 && size != 2 && size != kFloatBytes)
            return false;
        // One byte ends at 255 and gets 3 characters. The limit counts characters only: 999 fits
        // it too.
        longest = QString::number(SettingField::widthMax(size)).size();
        break;
    }
    // A mask may hold fewer characters than the field, except for raw bytes, which are stored whole.
    if (masked)
        return m_desc.mode == ELineEditMode::HexBytes ? m_edit->maxLength() == longest
                                                      : m_edit->maxLength() <= longest;
    m_edit->setMaxLength(longest);
    // A pattern from the descriptor is kept. The default ones accept empty text, so the field can
    // still be emptied.
    if (m_desc.mode != ELineEditMode::Text && m_desc.validator.isEmpty()) {
        m_edit->setValidator(sharedValidator(m_desc.mode == ELineEditMode::Decimal ? QStringLiteral("[0-9]*")
                                                                                    : QStringLiteral("[0-9A-Fa-f]*")));
    }
    return true;
}

void line_edit_widget::fitWidth()
{
    // A mask holds as many characters as it shows.
    const int longest = FieldText::longestLength(m_desc.mode, m_field.size());
    // A Float field without a mask still has QLineEdit's large default limit, so the longest text
    // of its mode decides the width.
    const int length = m_desc.input_mask.isEmpty() ? qMin(m_edit->maxLength(), longest) : m_edit->maxLength();
    const int text = FitWidth::textWidth(m_edit, length, FieldText::characters(m_desc.mode));
    m_edit->setFixedWidth(qMax(kEditMinimumWidth, FitWidth::lineEdit(m_edit, text)));
}

void line_edit_widget::set_editable(bool editable)
{
    m_edit->setReadOnly(!editable);
}

bool line_edit_widget::showsIncomplete() const
{
    // The mark stands only for input that was refused. Text stored with '?' has a problem too, but
    // is not marked.
    return InputMark::isSet(m_edit);
}

void line_edit_widget::Get_data()
{
    if (!m_field.isBound())
        return;
    // The next change takes a new copy of the field. An older copy, kept after the field was
    // changed elsewhere, would be written back on the first refused input.
    m_before_edit.clear();
    const QSignalBlocker blocker(m_edit);
    m_edit->setText(FieldText::toText(m_desc.mode, m_field.read()));
    InputMark::set(m_edit, false);
    showProblem(ETextProblem::None);
}

void line_edit_widget::Clear()
{
    if (!m_field.isBound())
        return;
    // Writes directly and not through Update_setting, which returns at once for a read-only line
    // edit.
    m_field.clear();
    Get_data();
}

void line_edit_widget::Update_setting()
{
    if (!m_field.isBound() || m_edit->isReadOnly())
        return;
    // Saved once per edit, before the first write; later keystrokes find it filled and keep it.
    if (m_before_edit.isEmpty())
        m_before_edit = m_field.read();
    const QString text = m_edit->text();
    const bool blank = text.isEmpty() || text == m_blank_text;
    QByteArray bytes;
    // Stays so when `whole` is set and the text is blank or not yet acceptable to the mask and
    // validator; otherwise the conversion decides.
    ETextProblem problem = ETextProblem::Incomplete;
    if (!m_desc.whole || (!blank && m_edit->hasAcceptableInput()))
        problem = FieldText::toBytes(m_desc.mode, blank ? QString() : text, m_field.size(), &bytes);
    InputMark::set(m_edit, problem != ETextProblem::None);
    // Take a one-byte decimal field holding 12, emptied and then typed as 300: 3 and 30 are stored
    // on the way, and when 300 is refused the 12 comes back.
    if (problem != ETextProblem::None) {
        // Nothing of this edit stays stored: an earlier keystroke may have stored a part of it.
        m_field.write(m_before_edit);
        showProblem(problem);
        return;
    }
    m_field.write(bytes);
    const QString outside = m_desc.mode == ELineEditMode::Text ? FieldText::outsideCodePage(text) : QString();
    showProblem(outside.isEmpty() ? ETextProblem::None : ETextProblem::OutsideCodePage, outside);
}

void line_edit_widget::showProblem(ETextProblem problem, const QString &detail)
{
    // Only a repeated None is skipped. The same problem again goes on, since its detail may have
    // changed and the tip should show after each keystroke.
    if (problem == m_problem && problem == ETextProblem::None)
        return;
    m_problem = problem;
    const QString text = describe(problem, detail);
    // The old words tell whether the visible tool tip is this editor's own; a tip with other text
    // is not hidden.
    const QString previous = m_problem_text;
    m_problem_text = text;
    EditorHelp::setHelp(m_edit, m_desc.tooltip, text);
    // Said at once where the user looks: under the field, as its tool tip.
    if (!text.isEmpty() && m_edit->isVisible())
        QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())), text, m_edit);
    else if (text.isEmpty() && QToolTip::isVisible() && QToolTip::text() == previous)
        QToolTip::hideText();
}

QString line_edit_widget::describe(ETextProblem problem, const QString &detail) const
{
    // Added where the input was refused. The code page message goes without it, because that text
    // has been stored.
    const QString kept = tr("Пока сохранено прежнее значение.");
    switch (problem) {
    case ETextProblem::None:
        return QString();
    case ETextProblem::TooLong:
        return tr("Текст длиннее поля (%1 байт): сократите его.").arg(m_field.size()) + QLatin1Char(' ') + kept;
    case ETextProblem::DigitCount:
        // Two digits per byte: a 16-byte field asks for 32.
        return tr("Введите все %1 шестнадцатеричных цифр или очистите поле.").arg(2 * m_field.size()) +
               QLatin1Char(' ') + kept;
    case ETextProblem::NotDigits:
        return tr("Введите только цифры.") + QLatin1Char(' ') + kept;
    case ETextProblem::TooLarge:
        return tr("Введите число не больше %1.").arg(SettingField::widthMax(m_field.size())) + QLatin1Char(' ') +
               kept;
    case ETextProblem::WrongSize:
    case ETextProblem::Incomplete:
        return tr("Введите значение полностью.") + QLatin1Char(' ') + kept;
    case ETextProblem::OutsideCodePage:
        // A secret's characters are not repeated beside it.
        return m_desc.secret ? tr("Часть символов не входит в кодировку Windows-1251 и сохранена как «?»: "
                                  "замените их.")
                             : tr("Символы «%1» не входят в кодировку Windows-1251 и сохранены как «?»: "
                                  "замените их.")
                                   .arg(detail);
    }
    return QString();
}

bool line_edit_widget::eventFilter(QObject *watched, QEvent *event)
{
    // FocusOut also comes when another window becomes active, so that ends the edit as well. The
    // event is only observed here and passed on to the base class, so the line edit still handles
    // it.
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        // What was not stored, or was stored otherwise (a '?' for a character), gives way to what
        // the field holds.
        if (m_problem != ETextProblem::None)
            Get_data();
        // The next change begins a new edit.
        m_before_edit.clear();
    }
    return QWidget::eventFilter(watched, event);
}
