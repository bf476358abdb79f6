// Draws the configurator's artwork: the section and action icons (20 x 20), the product logo in
// Russian and English (115 x 40), the two partner logos (115 x 50, 115 x 180) and the application's
// icon in the sizes of the desktop's icon theme (hicolor/NxN/zarvo.png). Each picture is
// drawn at four times its size and scaled down smoothly, so edges stay clean at the small size.
// With a second folder it also draws the label pictures: the model labels RX-10 ... RX-60 and the
// emblem of the RTL module label (see drawModelLabel).
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kScale = 4;
const QColor kBlue(0x1f, 0x5f, 0xa8);
const QColor kLightBlue(0x6f, 0xa8, 0xdc);
const QColor kGreen(0x2e, 0x8b, 0x57);
const QColor kRed(0xc0, 0x1c, 0x1c);
const QColor kGrey(0x55, 0x5f, 0x6b);

using Drawing = std::function<void(QPainter &, qreal w, qreal h)>;

bool save(const QString &dir, const char *name, int width, int height, const Drawing &draw)
{
    QImage big(width * kScale, height * kScale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(kScale, kScale);
        draw(p, width, height);
    }
    const QImage small = big.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    const QString path = dir + QLatin1Char('/') + QLatin1String(name);
    if (!small.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), width, height);
    return true;
}

QPen pen(const QColor &c, qreal width)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// State: a gauge with its needle.
void drawState(QPainter &p, qreal, qreal)
{
    p.setPen(pen(kBlue, 2));
    p.drawArc(QRectF(2, 4, 16, 16), 0, 180 * 16);
    p.drawLine(QPointF(2, 12), QPointF(18, 12));
    p.setPen(pen(kRed, 1.8));
    p.drawLine(QPointF(10, 12), QPointF(14.5, 6.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(10, 12), 1.8, 1.8);
    p.setPen(pen(kLightBlue, 1.2));
    for (int i = 1; i < 6; ++i) {
        const qreal a = qDegreesToRadians(180.0 - i * 30.0);
        p.drawLine(QPointF(10 + 6.2 * qCos(a), 12 - 6.2 * qSin(a)), QPointF(10 + 7.6 * qCos(a), 12 - 7.6 * qSin(a)));
    }
    p.setPen(pen(kGrey, 1.5));
    p.drawLine(QPointF(4, 16), QPointF(16, 16));
}

// Settings: a gear.
void drawSettings(QPainter &p, qreal, qreal)
{
    QPainterPath gear;
    const QPointF c(10, 10);
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal r = (i % 2 == 0) ? 9.0 : 6.8;
        const qreal a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
        const QPointF p0(c.x() + r * qCos(a0), c.y() + r * qSin(a0));
        const QPointF p1(c.x() + r * qCos(a1), c.y() + r * qSin(a1));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    gear.addEllipse(c, 3, 3);
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    p.drawPath(gear);
}

// Diagnostics: a magnifier over a log line.
void drawDiag(QPainter &p, qreal, qreal)
{
    p.setPen(pen(kLightBlue, 1.6));
    p.drawLine(QPointF(2, 4), QPointF(12, 4));
    p.drawLine(QPointF(2, 8), QPointF(7, 8));
    p.setPen(pen(kBlue, 2));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(10.5, 10.5), 5, 5);
    p.setPen(pen(kBlue, 3));
    p.drawLine(QPointF(14.2, 14.2), QPointF(18, 18));
    p.setPen(pen(kGreen, 1.4));
    p.drawPolyline(QPolygonF({QPointF(7.5, 10.8), QPointF(9.6, 12.8), QPointF(13.4, 8.4)}));
}

// Firmware update: two arrows around a circle.
void drawUpdate(QPainter &p, qreal, qreal)
{
    p.setPen(pen(kGreen, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3, 3, 14, 14), 30 * 16, 150 * 16);
    p.drawArc(QRectF(3, 3, 14, 14), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(16.8, 2.6), QPointF(17.6, 8.6), QPointF(12.0, 6.8)}));
    p.drawPolygon(QPolygonF({QPointF(3.2, 17.4), QPointF(2.4, 11.4), QPointF(8.0, 13.2)}));
}

// Get settings from the tracker: an arrow down into a tray.
void drawUpload(QPainter &p, qreal, qreal)
{
    p.setPen(pen(kGrey, 2));
    p.drawPolyline(QPolygonF({QPointF(2.5, 12), QPointF(2.5, 17.5), QPointF(17.5, 17.5), QPointF(17.5, 12)}));
    p.setPen(pen(kBlue, 2.4));
    p.drawLine(QPointF(10, 2), QPointF(10, 12));
    p.drawPolyline(QPolygonF({QPointF(5.5, 8), QPointF(10, 12.5), QPointF(14.5, 8)}));
}

// Save settings to the tracker: a floppy disk.
void drawSave(QPainter &p, qreal, qreal)
{
    QPainterPath body;
    body.moveTo(2.5, 2.5);
    body.lineTo(14.5, 2.5);
    body.lineTo(17.5, 5.5);
    body.lineTo(17.5, 17.5);
    body.lineTo(2.5, 17.5);
    body.closeSubpath();
    p.setPen(pen(kBlue, 1.6));
    p.setBrush(kLightBlue);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 3.5, 8, 4.5));
    p.drawRoundedRect(QRectF(5, 11, 10, 5.5), 1, 1);
    p.setBrush(kBlue);
    p.drawRect(QRectF(10.5, 4.2, 2, 3));
}

// Connect: a red plug.
void drawConnect(QPainter &p, qreal, qreal)
{
    p.save();
    p.translate(10, 10);
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(-4.5, -3, 9, 8), 1.5, 1.5);
    p.drawRect(QRectF(-3.2, -7.5, 1.8, 4.8));
    p.drawRect(QRectF(1.4, -7.5, 1.8, 4.8));
    p.setPen(pen(kRed, 2.2));
    p.drawLine(QPointF(0, 5), QPointF(0, 9.5));
    p.restore();
}

// The product logo: the name over an orbit and the word "configurator".
void drawProductLogo(QPainter &p, qreal w, qreal h, const QString &subtitle)
{
    // An orbit under the name, with the satellite at its end.
    p.setPen(pen(kLightBlue, 1.3));
    p.setBrush(Qt::NoBrush);
    QPainterPath orbit;
    orbit.moveTo(14, 23);
    orbit.quadTo(w / 2, 27.5, w - 18, 21.5);
    p.drawPath(orbit);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(w - 16, 21), 2.2, 2.2);
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(19);
    name.setBold(true);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(name);
    p.setPen(kBlue);
    p.drawText(QRectF(0, 0, w, 22), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("ZARVO"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(9);
    p.setFont(small);
    p.setPen(kGrey);
    p.drawText(QRectF(0, 27, w, h - 27), Qt::AlignHCenter | Qt::AlignTop, subtitle);
}

// A partner's logo: a name in a rounded frame, laid out for the given box.
void drawPartnerLogo(QPainter &p, qreal w, qreal h, const QString &text, const QColor &color, bool vertical)
{
    p.setPen(pen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 6, 6);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(vertical ? 20 : 18);
    p.setFont(font);
    p.setPen(color);
    if (!vertical) {
        p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, text);
        return;
    }
    const qreal step = (h - 20) / text.size();
    for (int i = 0; i < text.size(); ++i)
        p.drawText(QRectF(0, 10 + i * step, w, step), Qt::AlignCenter, text.mid(i, 1));
}

// The application's icon: the orbit and satellite of the logo on a blue tile, drawn in a 64-unit
// square and scaled to each size of the desktop's icon theme.
void drawAppIcon(QPainter &p, qreal w, qreal)
{
    p.scale(w / 64, w / 64);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setPen(pen(Qt::white, 5));
    p.drawLine(QPointF(18, 18), QPointF(46, 18));
    p.drawLine(QPointF(46, 18), QPointF(18, 46));
    p.drawLine(QPointF(18, 46), QPointF(46, 46));
    p.setPen(pen(kLightBlue, 3));
    p.setBrush(Qt::NoBrush);
    QPainterPath orbit;
    orbit.moveTo(8, 40);
    orbit.quadTo(32, 62, 56, 28);
    p.drawPath(orbit);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(54, 30), 4, 4);
}

// The label pictures are drawn at their own size: they are already large.
bool saveLabel(const QString &dir, const QString &name, int width, int height, const Drawing &draw)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p, width, height);
    }
    const QString path = dir + QLatin1Char('/') + name;
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), width, height);
    return true;
}

// A model label's picture: the brand mark and the model at the top right, the product line along
// the bottom right. The label stretches the picture over the whole label (w x h mm), so the
// areas where the label puts its QR code, IMEI line and date lines are given in label mm and
// kept white here: (x, y, w, h) with a 0.3 mm margin around each.
struct TBlank {
    double x, y, w, h;
};

void drawModelLabel(QPainter &p, qreal w, qreal h, double labelW, double labelH, const QString &model,
                    const QList<TBlank> &blanks)
{
    const qreal sx = w / labelW;
    const qreal sy = h / labelH;
    // A thin frame and the brand band.
    p.setPen(pen(kGrey, sx * 0.25));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(sx * 0.3, sy * 0.3, w - sx * 0.6, h - sy * 0.6), sx, sx);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(QRectF(sx * 0.3, sy * 0.3, w - sx * 0.6, sy * 4.5));
    QFont brand(QStringLiteral("DejaVu Sans"));
    brand.setBold(true);
    brand.setPixelSize(int(sy * 3));
    p.setFont(brand);
    p.setPen(Qt::white);
    p.drawText(QRectF(sx * 1.2, sy * 0.3, w / 2, sy * 4.5), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZARVO"));
    p.drawText(QRectF(w / 2, sy * 0.3, w / 2 - sx * 1.2, sy * 4.5), Qt::AlignRight | Qt::AlignVCenter, model);
    for (const TBlank &b : blanks) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(sx * (b.x - 0.3), sy * (b.y - 0.3), sx * (b.w + 0.6), sy * (b.h + 0.6)));
    }
}

// The emblem of the RTL module label: a conformity mark in a frame.
void drawEmblem(QPainter &p, qreal w, qreal h)
{
    p.setPen(pen(Qt::black, 6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 4, w - 8, h - 8));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int(h * 0.55));
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, QStringLiteral("ЕАС"));
}

bool saveLabels(const QString &dir)
{
    QDir().mkpath(dir);
    // Small label 29 x 19 mm: QR (0.5, 8, 10, 10), IMEI (0.8, 5.5, 28, 3), date (11.5, 15, 17, 3).
    const QList<TBlank> small = {{0.5, 8, 10, 10}, {0.8, 5.5, 28, 3}, {11.5, 15, 17, 3}};
    // Large label 48 x 29 mm: QR (5, 12, 14, 14), IMEI (1, 8, 46, 4), date (24, 22, 23, 5).
    const QList<TBlank> large = {{5, 12, 14, 14}, {1, 8, 46, 4}, {24, 22, 23, 5}};
    bool ok = true;
    for (const char *model : {"RX-10", "RX-20", "RX-30", "RX-40", "RX-60"}) {
        const QString name = QString::fromLatin1(model);
        ok &= saveLabel(dir, name + QStringLiteral(".png"), 1134, 756, [&](QPainter &p, qreal w, qreal h) {
            drawModelLabel(p, w, h, 29, 19, name, small);
        });
    }
    ok &= saveLabel(dir, QStringLiteral("RX-50.png"), 1814, 1058, [&](QPainter &p, qreal w, qreal h) {
        drawModelLabel(p, w, h, 48, 29, QStringLiteral("RX-50"), large);
    });
    ok &= saveLabel(dir, QStringLiteral("ofk2.png"), 394, 187, drawEmblem);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/icons");
    QDir().mkpath(dir);
    bool ok = true;
    ok &= save(dir, "state.png", 20, 20, drawState);
    ok &= save(dir, "settings.png", 20, 20, drawSettings);
    ok &= save(dir, "diag.png", 20, 20, drawDiag);
    ok &= save(dir, "update.png", 20, 20, drawUpdate);
    ok &= save(dir, "upload.png", 20, 20, drawUpload);
    ok &= save(dir, "save.png", 20, 20, drawSave);
    ok &= save(dir, "connect.png", 20, 20, drawConnect);
    ok &= save(dir, "Zarvo_logo.png", 115, 40,
               [](QPainter &p, qreal w, qreal h) { drawProductLogo(p, w, h, QStringLiteral("конфигуратор")); });
    ok &= save(dir, "Zarvo_logo_en.png", 115, 40,
               [](QPainter &p, qreal w, qreal h) { drawProductLogo(p, w, h, QStringLiteral("configurator")); });
    ok &= save(dir, "pellar_logo.png", 115, 50, [](QPainter &p, qreal w, qreal h) {
        drawPartnerLogo(p, w, h, QStringLiteral("PELLAR"), kGreen, false);
    });
    ok &= save(dir, "hollin.png", 115, 180, [](QPainter &p, qreal w, qreal h) {
        drawPartnerLogo(p, w, h, QStringLiteral("HOLLIN"), kGrey, true);
    });
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("hicolor/%1x%1").arg(size);
        QDir(dir).mkpath(folder);
        ok &= save(dir, qPrintable(folder + QStringLiteral("/zarvo.png")), size, size, drawAppIcon);
    }
    if (argc > 2)
        ok &= saveLabels(QString::fromLocal8Bit(argv[2]));
    return ok ? 0 : 1;
}
