#pragma once

#include "model/DeviceProfileTable.h"
#include "model/SettingMap.h"
#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "resources/ZarvoResources.h"
#include "settings/check_edit_widget.h"
#include "settings/combo_widget.h"
#include "settings/line_edit_widget.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <QWidget>

#include <memory>

namespace SettingsTestKit
{

// A profile no tracker has: small counts of everything the settings pages number.
inline TDeviceProfile madeUpProfile()
{
    TDeviceProfile p;
    p.sim_cards = 1;
    p.phone_numbers = 3;
    p.onewire_keys = 2;
    p.geozones = 4;
    p.radio_tags = 2;
    p.servers = 4;
    p.has_authorization = 1;
    p.has_accelerometer = 1;
    p.has_can = 1;
    return p;
}

inline TDeviceProfile profileOf(int code)
{
    return *find_device_profile(quint8(code));
}

// The image offset of byte `first` of a setting.
inline int offsetOf(quint16 id, quint16 subid, int first, const TDeviceProfile &profile)
{
    return resolve_setting(id, subid, profile).offset + first;
}

// Page events that tell how many listen to the reload.
struct CountedEvents : PageEvents {
    int reloadListeners() const { return receivers(SIGNAL(settingsReloaded())); }
};

// The two owners of one page assembly and its events, as the window hands them to the builders.
struct Assembly {
    QObject models;
    std::unique_ptr<QWidget> widgets = std::make_unique<QWidget>();
    CountedEvents ownEvents;
    PageContext context;
    explicit Assembly(PageEvents *events = nullptr)
    {
        context.models = &models;
        context.widgets = widgets.get();
        context.events = events ? events : &ownEvents;
    }
};

// The editor of a field under `root` (null when there is none).
template <typename Editor> Editor *editorOf(const QObject *root, quint16 id, quint16 subid, int first = 0)
{
    for (Editor *e : root->findChildren<Editor *>()) {
        const TSettingField &f = e->field().field();
        if (e->isBound() && f.id == id && f.subid == subid && f.first == first)
            return e;
    }
    return nullptr;
}

// Every editor under `root`, of the three kinds.
inline int editorCount(const QObject *root)
{
    return root->findChildren<check_edit_widget *>().size() +
           root->findChildren<line_edit_widget *>().size() + root->findChildren<combo_widget *>().size();
}

// Key presses that type a text, any characters (QTest::keyClicks takes only ASCII).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A text is shown whole in a line edit (or a spin box's edit field) of its present size and font:
// the edit lies within its parent, and the text fits the text area the style gives the edit, with
// the pixel and the cursor QLineEdit paints after it, so the edit does not scroll it.
inline bool showsWhole(const QLineEdit *edit, const QString &text)
{
    if (edit->parentWidget() && !edit->parentWidget()->rect().contains(edit->geometry()))
        return false;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    constexpr int sideMargin = 2;
    const int available = area.width() - margins.left() - margins.right() - 2 * sideMargin;
    const int cursor = edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit);
    return QFontMetrics(edit->font()).horizontalAdvance(text) + 1 + cursor <= available;
}

// Shows a settings view at a window's size with every group open, and lets it place the widgets of
// its rows (also those below the visible part); false when it is not shown.
inline bool showOpen(QTreeView *view)
{
    view->resize(1280, 800);
    view->expandAll();
    view->show();
    if (!QTest::qWaitForWindowExposed(view))
        return false;
    QCoreApplication::processEvents();
    return true;
}

// Where each widget's left edge is, seen from `root`.
inline QList<int> leftEdges(const QList<QWidget *> &widgets, const QWidget *root)
{
    QList<int> edges;
    for (const QWidget *w : widgets)
        edges.append(w->mapTo(root, QPoint()).x());
    return edges;
}

// All equal (and some).
inline bool allAlike(const QList<int> &values)
{
    return !values.isEmpty() && values.count(values.first()) == values.size();
}

// "12 12 14", for failure messages.
inline QString joined(const QList<int> &values)
{
    QStringList texts;
    for (int v : values)
        texts.append(QString::number(v));
    return texts.join(QLatin1Char(' '));
}

// The controls under `root` that a screen reader could not name: buttons without a text, and
// fields, spin boxes and combo boxes without an accessible name (a spin box's own line edit is part
// of it). Each as "class: tool tip".
inline QStringList unnamedControls(const QWidget *root)
{
    QStringList unnamed;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        bool named = true;
        if (auto *button = qobject_cast<const QAbstractButton *>(w))
            named = !button->text().isEmpty() || !button->accessibleName().isEmpty();
        else if (qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget()) &&
                 !qobject_cast<const QComboBox *>(w->parentWidget()))
            named = !w->accessibleName().isEmpty();
        else if (qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w))
            named = !w->accessibleName().isEmpty();
        if (!named)
            unnamed.append(QStringLiteral("%1: %2").arg(QLatin1String(w->metaObject()->className()), w->toolTip()));
    }
    return unnamed;
}

// The widget in the bold italic of an edited editor, or back in its plain font.
inline void markEdited(QWidget *widget, bool marked)
{
    QFont font = widget->font();
    font.setBold(marked);
    font.setItalic(marked);
    widget->setFont(font);
}

// Each character of `characters` repeated `length` times: the texts of a field of that many
// characters, one of which is the widest.
inline QStringList repeatedEach(const QString &characters, int length)
{
    QStringList texts;
    for (const QChar c : characters)
        texts.append(QString(length, c));
    return texts;
}

inline QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

// The English translation of the program, installed while the object lives.
class English
{
public:
    English()
    {
        initZarvoResources();
        m_loaded = m_translator.load(QStringLiteral(":/QtLanguage_en.qm"));
        QCoreApplication::installTranslator(&m_translator);
    }
    ~English() { QCoreApplication::removeTranslator(&m_translator); }
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace SettingsTestKit
