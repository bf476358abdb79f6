#pragma once

#include <QString>

class QAbstractSpinBox;
class QLineEdit;
class QWidget;

// Widths that show a field's longest value whole, measured with the widget's own font and style.
// The text is measured in bold italic too, the way the window marks an edited editor.
namespace FitWidth
{

// The width of `length` characters, each as wide as the widest of `characters`.
int textWidth(const QWidget *widget, int length, const QString &characters);

// The width of a text, in the widget's font or the bold italic one, whichever is wider.
int textWidth(const QWidget *widget, const QString &text);

// The width of a line edit whose text area holds `textWidth` pixels of text and the cursor.
int lineEdit(const QLineEdit *edit, int textWidth);

// The width of a spin box whose edit field holds `textWidth` pixels of text and the cursor.
int spinBox(const QAbstractSpinBox *spin, int textWidth);

} // namespace FitWidth
