#pragma once

#include <QString>

class QWidget;

// Keyboard mnemonics (Alt+letter) for one window, given in code after each translation so that the
// texts themselves never carry a '&'. The labelled controls of the window get one letter each:
// buttons, check boxes and radio buttons, checkable group boxes, the tabs of tab bars and labels that
// have a buddy. A control takes the first free letter that starts a word of its text, else any free
// letter or digit of it, else none.
//
// Letters are unique among the controls that can be seen together: the pages of a stacked widget
// (and of a tab widget) are alternatives, so a letter used on one page may be used again on another,
// but never again by what surrounds the stack. Windows of their own (dialogs) are left to their own
// call. A control hidden on purpose (hide()) gets no letter and takes none from the others: whoever
// shows it applies the letters again.
class Accelerators
{
public:
    // Gives the controls of `window` their mnemonics anew, from their texts as they are now (a
    // mnemonic set before is taken out first). Texts that come out the same are not set again.
    static void apply(QWidget *window);

    // `text` as it reads on screen: the mnemonic marker taken out, "&&" read as one '&'. (In the
    // header, so that tests of the layers below the window can read a control's text too.)
    static QString plainText(const QString &text)
    {
        QString out;
        out.reserve(text.size());
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('&'))
                out.append(text.at(i));
            else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                out.append(text.at(++i));
        }
        return out;
    }
    // `plain` with the marker before its character at `position` (-1: none); its own '&' doubled.
    static QString withMnemonic(const QString &plain, int position);
    // The position in `plain` of the letter to mark, avoiding the (lower-case) letters in `taken`;
    // -1 when every letter of it is taken.
    static int choose(const QString &plain, const QString &taken);
};
