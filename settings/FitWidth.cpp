/*
 * Turns a text into the pixel width its editor needs. A caller first gets a text width from one of
 * the textWidth overloads, then passes it to lineEdit or spinBox, which add the cursor and inner
 * margins and let the widget's style add its frame and buttons. Nothing is resized here; the
 * widths follow the widget's current font and style, so a change of either calls for a new
 * measurement.
 */
#include "settings/FitWidth.h"

#include <QAbstractSpinBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QtMath>

namespace
{

// What a line edit keeps free around its text: a margin on each side.
constexpr int kLineEditSideMargin = 2;

// One pixel past the text, and the cursor.
int cursorRoom(const QWidget *widget)
{
    return 1 + widget->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, widget);
}

qreal widest(const QFont &font, const QString &characters)
{
    const QFontMetricsF metrics(font);
    qreal width = 0;
    for (const QChar c : characters)
        width = qMax(width, metrics.horizontalAdvance(c));
    return width;
}

QFont markedFont(const QWidget *widget)
{
    QFont marked = widget->font();
    marked.setBold(true);
    marked.setItalic(true);
    return marked;
}

} // namespace

int FitWidth::textWidth(const QWidget *widget, int length, const QString &characters)
{
    // Rounds up once, after multiplying: ten characters of 7.3 pixels need 73, while rounding each
    // one first would give 80.
    return qCeil(length * qMax(widest(widget->font(), characters), widest(markedFont(widget), characters)));
}

int FitWidth::textWidth(const QWidget *widget, const QString &text)
{
    return qCeil(qMax(QFontMetricsF(widget->font()).horizontalAdvance(text),
                      QFontMetricsF(markedFont(widget)).horizontalAdvance(text)));
}

int FitWidth::lineEdit(const QLineEdit *edit, int textWidth)
{
    const QMargins text = edit->textMargins();
    const int contents = textWidth + cursorRoom(edit) + 2 * kLineEditSideMargin + text.left() + text.right();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    // Describes the frame as a line edit does when it draws itself, so that the style computes
    // with the same option.
    option.state |= QStyle::State_Sunken;
    const QSize size(contents, edit->sizeHint().height());
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, size, edit).width();
}

int FitWidth::spinBox(const QAbstractSpinBox *spin, int textWidth)
{
    // The edit field is a frameless line edit.
    const int contents = textWidth + cursorRoom(spin) + 2 * kLineEditSideMargin;
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.buttonSymbols = spin->buttonSymbols();
    // The style is told of the buttons as well as the edit field, since their room comes on top of
    // the contents.
    option.subControls =
        QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.frame = spin->hasFrame();
    const QSize size(contents, spin->sizeHint().height());
    return spin->style()->sizeFromContents(QStyle::CT_SpinBox, &option, size, spin).width();
}
