// The connection page: one block per monitoring server slot, and the data settings of each SIM
// card.
#include "settings/SettingsPages.h"

#include "settings/PageKit.h"
#include "settings/ServerSettingsWidget.h"
#include "settings/line_edit_widget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

constexpr int kModelColumns = 4;
constexpr int kFirstColumnWidth = 700;

// The SIM card's APN, user name and password; the password is hidden.
struct TSimField {
    const char *key;
    bool secret;
};
constexpr TSimField kSimFields[] = {
    {"sim{n}.apn", false},
    {"sim{n}.user", false},
    {"sim{n}.password", true},
};

QWidget *simGroup(quint16 sim, const TDeviceProfile &profile, const PageContext &context)
{
    auto *container = new QWidget(context.widgets);
    auto *layout = new QVBoxLayout(container);
    layout->addWidget(new QLabel(
        PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "<b>Настройки SIM-карты %1</b>")).arg(sim + 1),
        container));
    // The SIM card names its fields for accessibility: a server has a password too.
    const QString group = PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "SIM-карта %1")).arg(sim + 1);
    for (const TSimField &f : kSimFields) {
        TLineEditDesc desc = PageKit::lineEdit(PageKit::field(f.key, profile, sim + 1));
        desc.group = group;
        desc.secret = f.secret;
        layout->addWidget(PageKit::reloading(new line_edit_widget(desc, profile, container), context));
    }
    return container;
}

} // namespace

void build_connection_page(QTreeView *view, const TDeviceProfile &profile, const PageContext &context)
{
    // The rows first, the model on the view next (see the security page).
    auto *model = new QStandardItemModel(0, kModelColumns, context.models);
    auto *servers =
        new QStandardItem(PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "Настройки серверов мониторинга")));
    auto *network = new QStandardItem(PageKit::text(QT_TRANSLATE_NOOP("MainWindow", "Настройки сети")));
    for (int s = 0; s < profile.servers; ++s)
        servers->appendRow(new QStandardItem);
    for (int c = 0; c < profile.sim_cards; ++c)
        network->appendRow(new QStandardItem);
    model->appendRow(servers);
    model->appendRow(network);
    PageContext::setViewModel(view, model);

    for (int s = 0; s < profile.servers; ++s) {
        auto *server =
            PageKit::reloading(new ServerSettingsWidget(quint8(s), profile, context.widgets), context);
        view->setIndexWidget(servers->child(s)->index(), server);
    }
    for (int c = 0; c < profile.sim_cards; ++c)
        view->setIndexWidget(network->child(c)->index(), simGroup(quint16(c), profile, context));
    // Two groups of a few blocks each: shown open.
    view->expandAll();
    PageKit::finishView(view, kFirstColumnWidth, false);
}
