#include "app/Accelerators.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QVector>
#include <QWidget>

namespace
{

// One labelled control: a widget's own text, or one tab of a tab bar.
struct TTarget {
    QWidget *widget = nullptr;
    int tab = -1;
};

QString textOf(const TTarget &t)
{
    if (auto *bar = qobject_cast<QTabBar *>(t.widget))
        return bar->tabText(t.tab);
    if (auto *button = qobject_cast<QAbstractButton *>(t.widget))
        return button->text();
    if (auto *box = qobject_cast<QGroupBox *>(t.widget))
        return box->title();
    if (auto *label = qobject_cast<QLabel *>(t.widget))
        return label->text();
    return QString();
}

void setTextOf(const TTarget &t, const QString &text)
{
    if (auto *bar = qobject_cast<QTabBar *>(t.widget))
        bar->setTabText(t.tab, text);
    else if (auto *button = qobject_cast<QAbstractButton *>(t.widget))
        button->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(t.widget))
        box->setTitle(text);
    else if (auto *label = qobject_cast<QLabel *>(t.widget))
        label->setText(text);
}

void addTargets(QWidget *w, QVector<TTarget> *targets)
{
    if (auto *bar = qobject_cast<QTabBar *>(w)) {
        for (int i = 0; i < bar->count(); ++i)
            targets->append({w, i});
        return;
    }
    bool labelled = false;
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        labelled = !button->text().isEmpty();
    else if (auto *box = qobject_cast<QGroupBox *>(w))
        labelled = box->isCheckable() && !box->title().isEmpty();
    else if (auto *label = qobject_cast<QLabel *>(w))
        labelled = label->buddy() && label->textFormat() != Qt::RichText && !label->text().isEmpty();
    if (labelled)
        targets->append({w, -1});
}

// The controls under `w` that are seen with it, in the order of the widget tree, and the pages of
// the stacked widgets met on the way (each of them a scope of its own).
void collect(QWidget *w, QVector<TTarget> *targets, QVector<QWidget *> *pages)
{
    for (QObject *o : w->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow())
            continue;
        if (auto *stack = qobject_cast<QStackedWidget *>(child)) {
            for (int i = 0; i < stack->count(); ++i)
                pages->append(stack->widget(i));
            continue;
        }
        // A control hidden on purpose leaves its letter to the others (until it is shown and the
        // letters are given again); a page of a stack is hidden only while another is shown.
        if (child->isHidden())
            continue;
        addTargets(child, targets);
        collect(child, targets, pages);
    }
}

// The letters `plain` may take, best first: word starts, then the others; none of `taken`.
QString candidates(const QString &plain, const QString &taken)
{
    QString starts, others;
    for (int i = 0; i < plain.size(); ++i) {
        const QChar c = plain.at(i).toLower();
        if (!plain.at(i).isLetterOrNumber() || taken.contains(c) || starts.contains(c) || others.contains(c))
            continue;
        (i == 0 || !plain.at(i - 1).isLetterOrNumber() ? starts : others).append(c);
    }
    // A letter both at a word start and inside a word counts as a word start.
    QString rest;
    for (const QChar c : qAsConst(others)) {
        if (!starts.contains(c))
            rest.append(c);
    }
    return starts + rest;
}

// Where `letter` (lower case) is marked in `plain`: at a word start when it stands at one.
int positionOf(const QString &plain, QChar letter)
{
    int inside = -1;
    for (int at = 0; at < plain.size(); ++at) {
        if (plain.at(at).toLower() != letter)
            continue;
        if (at == 0 || !plain.at(at - 1).isLetterOrNumber())
            return at;
        if (inside < 0)
            inside = at;
    }
    return inside;
}

// Kuhn's augmenting path: gives control `i` a letter, moving others to another of theirs if need be.
bool augment(int i, const QVector<QString> &choices, QHash<QChar, int> *owner, QVector<QChar> *letter,
             QSet<QChar> *visited)
{
    for (const QChar c : choices.at(i)) {
        if (visited->contains(c))
            continue;
        visited->insert(c);
        const auto held = owner->constFind(c);
        if (held == owner->constEnd() || augment(*held, choices, owner, letter, visited)) {
            owner->insert(c, i);
            (*letter)[i] = c;
            return true;
        }
    }
    return false;
}

// Gives the controls of one scope their letters, avoiding those `taken` by the scopes around it,
// then does the same for each page inside it. Each control first takes its best free letter in
// turn; a control left without one then gets one if letters can be moved among the others so
// that it does (the controls that have a letter keep one).
void assign(QWidget *scope, QString taken)
{
    QVector<TTarget> targets;
    QVector<QWidget *> pages;
    collect(scope, &targets, &pages);
    const int n = targets.size();
    QVector<QString> texts(n), plain(n), choices(n);
    QVector<QChar> letter(n);
    QHash<QChar, int> owner;
    for (int i = 0; i < n; ++i) {
        texts[i] = textOf(targets.at(i));
        plain[i] = Accelerators::plainText(texts.at(i));
        choices[i] = candidates(plain.at(i), taken);
        for (const QChar c : qAsConst(choices.at(i))) {
            if (!owner.contains(c)) {
                owner.insert(c, i);
                letter[i] = c;
                break;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        if (letter.at(i).isNull() && !choices.at(i).isEmpty()) {
            QSet<QChar> visited;
            augment(i, choices, &owner, &letter, &visited);
        }
    }
    for (int i = 0; i < n; ++i) {
        const int position = letter.at(i).isNull() ? -1 : positionOf(plain.at(i), letter.at(i));
        if (position >= 0)
            taken.append(letter.at(i));
        const QString marked = Accelerators::withMnemonic(plain.at(i), position);
        if (marked != texts.at(i))
            setTextOf(targets.at(i), marked);
    }
    for (QWidget *page : qAsConst(pages))
        assign(page, taken);
}

} // namespace

void Accelerators::apply(QWidget *window)
{
    if (window)
        assign(window, QString());
}

QString Accelerators::withMnemonic(const QString &plain, int position)
{
    QString out;
    out.reserve(plain.size() + 2);
    for (int i = 0; i < plain.size(); ++i) {
        if (i == position)
            out.append(QLatin1Char('&'));
        out.append(plain.at(i));
        if (plain.at(i) == QLatin1Char('&'))
            out.append(QLatin1Char('&'));
    }
    return out;
}

int Accelerators::choose(const QString &plain, const QString &taken)
{
    const QString best = candidates(plain, taken);
    return best.isEmpty() ? -1 : positionOf(plain, best.at(0));
}
