// The security page: the tracker's access PIN and whether it is demanded, the authorized phone
// numbers and the authorized 1-Wire keys with the button that lets the tracker learn new ones.
#include "settings/SettingsPages.h"

#include "settings/PageKit.h"
#include "settings/check_edit_widget.h"
#include "settings/line_edit_widget.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

constexpr int kFirstColumnWidth = 800;

// The PIN is stored only as four digits: the configurator prompts for and sends no other. It is
// entered without a mask, which would show its blanks as password characters.
const char kPinPattern[] = "[0-9]{4}";
// What the user may type into a phone number: digits, with a "+" before them or not. A number
// stored in another format is shown as it is (a mask would add its "+" to it).
const char kPhonePattern[] = "\\+?[0-9]*";

QStandardItem *emptyItem()
{
    return new QStandardItem;
}

QWidget *pinRow(const TDeviceProfile &profile, const PageContext &context)
{
    auto *container = new QWidget(context.widgets);
    auto *layout = new QVBoxLayout(container);
    TLineEditDesc pin = PageKit::lineEdit(PageKit::field("security.access_pin", profile));
    pin.validator = QLatin1String(kPinPattern);
    pin.mode = ELineEditMode::Text;
    pin.secret = true;
    pin.whole = true;
    layout->addWidget(PageKit::reloading(new line_edit_widget(pin, profile, container), context));
    const TCheckEditDesc demand = PageKit::checkEdit(PageKit::field("security.pin_protection", profile));
    layout->addWidget(PageKit::reloading(new check_edit_widget(demand, profile, container), context));
    return container;
}

// A top-level item with `rows` empty child rows, for index widgets.
QStandardItem *addGroup(QStandardItemModel *model, const char *caption, int rows)
{
    auto *group = new QStandardItem(PageKit::text(caption));
    for (int i = 0; i < rows; ++i)
        group->appendRow(emptyItem());
    model->appendRow(group);
    return group;
}

void addPhones(QTreeView *view, QStandardItem *group, const TDeviceProfile &profile,
               const PageContext &context)
{
    for (int n = 0; n < profile.phone_numbers; ++n) {
        TLineEditDesc phone = PageKit::lineEdit(PageKit::field("security.phone{n}", profile, n + 1));
        phone.validator = QLatin1String(kPhonePattern);
        view->setIndexWidget(
            group->child(n)->index(),
            PageKit::reloading(new line_edit_widget(phone, profile, context.widgets), context));
    }
}

// The key rows, then the row of the learning button.
void addKeys(QTreeView *view, QStandardItem *group, const TDeviceProfile &profile, const PageContext &context)
{
    const QString remove = PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "Удалить"));
    for (int k = 0; k < profile.onewire_keys; ++k) {
        const TLineEditDesc key = PageKit::lineEdit(PageKit::field("security.key{n}", profile, k + 1));
        view->setIndexWidget(group->child(k)->index(),
                             PageKit::slotRow(key.data, key.label, remove, true, profile, context));
    }
    auto *learn =
        new QPushButton(PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "Добавить ключи")), context.widgets);
    learn->setAutoFillBackground(true);
    QObject::connect(learn, &QPushButton::clicked, context.events, &PageEvents::keyLearningRequested);
    view->setIndexWidget(group->child(profile.onewire_keys)->index(), learn);
}

} // namespace

void build_security_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    // The rows first, the model on the view next: a visible view lays out all its rows again for
    // every row appended to its model.
    auto *model = new QStandardItemModel(context.models);
    model->appendRow(emptyItem());
    QStandardItem *phones = nullptr;
    QStandardItem *keys = nullptr;
    if (profile.has_authorization && profile.phone_numbers > 0)
        phones = addGroup(model, QT_TRANSLATE_NOOP("MainWindow", "Авторизованные телефоны"),
                          profile.phone_numbers);
    if (profile.has_authorization && profile.onewire_keys > 0)
        keys = addGroup(model, QT_TRANSLATE_NOOP("MainWindow", "Авторизованные ключи"),
                        profile.onewire_keys + 1);
    PageContext::setViewModel(view, model);

    view->setIndexWidget(model->index(0, 0), pinRow(profile, context));
    if (phones)
        addPhones(view, phones, profile, context);
    if (keys)
        addKeys(view, keys, profile, context);
    PageKit::finishView(view, kFirstColumnWidth, true);
}
