// The connection, transmission and inputs/sensors pages: milliseconds of GUI-thread CPU time per
// page and device type with the widgets each makes, the first show of the transmission page (its
// rows are built then, and it is painted), one settings reload over the three pages (which must
// write nothing), and alternating rebuilds (widgets, objects and memory must stay flat).
//
//   bench_app_link_pages [builds [type...]]   (default 20 builds of types 41 50 36 40; runs
//                                             offscreen when there is no display)
#include "bench/app/PageBench.h"
#include "bench/app/Settle.h"
#include "bench/app/ThreadClock.h"
#include "model/DeviceProfileTable.h"
#include "model/SettingsImage.h"
#include "pages/PageContext.h"
#include "pages/PageEvents.h"
#include "settings/SettingsPages.h"
#include "settings/TranslationSettingsWidget.h"

#include <QApplication>
#include <QFile>
#include <QScrollArea>
#include <QTreeView>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace
{

// The three pages of one assembly, as the window places them.
struct Views {
    QTreeView connection;
    QTreeView sensors;
    QScrollArea transmissionArea;
    Views()
    {
        for (QWidget *w : {static_cast<QWidget *>(&connection), static_cast<QWidget *>(&sensors),
                           static_cast<QWidget *>(&transmissionArea)})
            w->resize(1000, 700);
        transmissionArea.setWidgetResizable(true);
    }
};

double ms(qint64 ns, int runs)
{
    return double(ns) / runs / 1e6;
}

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void benchType(quint8 code, int runs)
{
    const TDeviceProfile profile = *find_device_profile(code);
    PageEvents events;
    Views views;
    ThreadClock clock;
    qint64 connectionNs = 0, transmissionNs = 0, sensorsNs = 0, firstShowNs = 0;
    std::unique_ptr<Assembly> assembly;
    TranslationSettingsWidget *page = nullptr;
    for (int i = 0; i < runs; ++i) {
        views.transmissionArea.hide();
        delete views.transmissionArea.takeWidget();
        assembly = std::make_unique<Assembly>(&events);
        settle();
        clock.start();
        build_connection_page(&views.connection, profile, assembly->context);
        connectionNs += clock.nsecsElapsed();
        clock.start();
        page = qobject_cast<TranslationSettingsWidget *>(build_transmission_page(profile, assembly->context));
        transmissionNs += clock.nsecsElapsed();
        clock.start();
        build_sensors_page(&views.sensors, profile, assembly->context);
        sensorsNs += clock.nsecsElapsed();
        settle();
        // The tab is selected: the page is shown, its rows built, laid out and painted.
        clock.start();
        views.transmissionArea.setWidget(page);
        views.transmissionArea.show();
        views.transmissionArea.grab();
        firstShowNs += clock.nsecsElapsed();
    }
    settle();
    const int widgets = page->findChildren<QWidget *>().size();
    std::printf("  type %d  connection %6.2f ms (%4d widgets)  sensors %6.2f ms (%4d widgets)  "
                "transmission %5.2f ms at assembly, %6.2f ms first show (%4d widgets)\n",
                int(code), ms(connectionNs, runs), views.connection.viewport()->findChildren<QWidget *>().size(),
                ms(sensorsNs, runs), views.sensors.viewport()->findChildren<QWidget *>().size(),
                ms(transmissionNs, runs), ms(firstShowNs, runs), widgets);

    const SettingsImage::Bytes before = settings_image().snapshot();
    clock.start();
    for (int i = 0; i < runs; ++i)
        emit events.settingsReloaded();
    std::printf("  type %d  settings reload over the three pages: %.3f ms, image %s\n", int(code),
                ms(clock.nsecsElapsed(), runs),
                settings_image().snapshot() == before ? "unchanged" : "CHANGED");
    views.transmissionArea.hide();
    delete views.transmissionArea.takeWidget();
}

// 100 rebuilds alternating two types, the transmission page shown each time: the widgets, objects
// and resident memory after the first ten and after all.
void benchRebuilds()
{
    PageEvents events;
    Views views;
    std::unique_ptr<Assembly> assembly;
    int widgetsAfter10 = 0;
    long kbAfter10 = 0;
    for (int i = 0; i < 100; ++i) {
        views.transmissionArea.hide();
        delete views.transmissionArea.takeWidget();
        assembly = std::make_unique<Assembly>(&events);
        const TDeviceProfile profile = *find_device_profile(i % 2 ? 41 : 40);
        build_connection_page(&views.connection, profile, assembly->context);
        views.transmissionArea.setWidget(build_transmission_page(profile, assembly->context));
        build_sensors_page(&views.sensors, profile, assembly->context);
        views.transmissionArea.show();
        settle();
        if (i == 9) {
            widgetsAfter10 = QApplication::allWidgets().size();
            kbAfter10 = residentKb();
        }
    }
    std::printf("  100 alternating rebuilds (40/41): widgets %d after 10, %d after 100; resident %ld kB after "
                "10, %ld kB after 100\n",
                widgetsAfter10, QApplication::allWidgets().size(), kbAfter10, residentKb());
}

} // namespace

int main(int argc, char **argv)
{
    offscreenWithoutDisplay();
    QApplication app(argc, argv);
    const BenchArguments arguments(argc, argv, 20, {41, 50, 36, 40});
    const int runs = arguments.runs;
    fillPattern();
    for (quint8 code : arguments.codes)
        benchType(code, runs);
    benchRebuilds();
    return 0;
}
