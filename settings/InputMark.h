#pragma once

class QWidget;

// Marks an editor whose shown text is not what the field would store as typed (incomplete input) or
// is outside what the editor offers (a stored value out of range): red text, and the dynamic
// property "marked" for style sheets and tests.
namespace InputMark
{

void set(QWidget *widget, bool marked);
bool isSet(const QWidget *widget);

} // namespace InputMark
