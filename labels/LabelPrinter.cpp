/*
 * Composes production labels as images and prints a finished image as a page of the same physical
 * size. Each compose method starts with begin(), which fixes the resolution that all later
 * millimetre conversions use, then draws the background, the QR code and the texts, and ends in
 * finish() or fail(). A null image means failure, with the reason in m_error. Printing takes the
 * page size from the resolution recorded in the image, not from the settings, so an image from
 * elsewhere must carry a correct one.
 */
#include "labels/LabelPrinter.h"

#include "labels/LabelInputs.h"
#include "labels/LabelKindTable.h"
#include "labels/LabelsLog.h"
#include "labels/qr/QrEncoder.h"

#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCodec>
#include <memory>
#include <mutex>

namespace {

constexpr double kMmPerInch = 25.4;
const QString kFontFamily = QStringLiteral("Arial");
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop;

const char *const kMonths[] = {
    QT_TRANSLATE_NOOP("LabelPrinter", "Январь"),  QT_TRANSLATE_NOOP("LabelPrinter", "Февраль"),
    QT_TRANSLATE_NOOP("LabelPrinter", "Март"),    QT_TRANSLATE_NOOP("LabelPrinter", "Апрель"),
    QT_TRANSLATE_NOOP("LabelPrinter", "Май"),     QT_TRANSLATE_NOOP("LabelPrinter", "Июнь"),
    QT_TRANSLATE_NOOP("LabelPrinter", "Июль"),    QT_TRANSLATE_NOOP("LabelPrinter", "Август"),
    QT_TRANSLATE_NOOP("LabelPrinter", "Сентябрь"), QT_TRANSLATE_NOOP("LabelPrinter", "Октябрь"),
    QT_TRANSLATE_NOOP("LabelPrinter", "Ноябрь"),  QT_TRANSLATE_NOOP("LabelPrinter", "Декабрь"),
};

// Model label rectangles and font size (mm), small and large layout.
struct TModelLayout {
    LabelPrinter::TMmRect qr;
    LabelPrinter::TMmRect imei;
    LabelPrinter::TMmRect date;
    double font;
};
// Rectangles are x, y, width and height from the label's top left corner. They must stay inside
// the sizes in LabelKindTable: the small date ends at 28.5 by 18 mm on a 29 by 19 mm label, the
// large one at 47 by 27 mm on 48 by 29 mm.
constexpr TModelLayout kSmallLayout{{0.5, 8, 10, 10}, {0.8, 5.5, 28, 3}, {11.5, 15, 17, 3}, 1.1};
constexpr TModelLayout kLargeLayout{{5, 12, 14, 14}, {1, 8, 46, 4}, {24, 22, 23, 5}, 1.5};
// Has to match the row of LabelKindTable that has the large size, or that label gets the small
// layout.
constexpr int kLargeModelIndex = 4;

const char kOfk2Picture[] = ":/labels/ofk2.png";

// Pictures decoded once and kept scaled to the sizes asked for (the label pictures are few).
QImage cachedPicture(const QString &path, const QSize &size)
{
    static std::mutex mutex;
    static QHash<QString, QImage> cache;
    // An invalid size asks for the picture at its own size and uses the bare path as key, so it
    // cannot be mixed up with a scaled copy such as "path@343x224".
    const QString key = size.isValid() ? QStringLiteral("%1@%2x%3").arg(path).arg(size.width()).arg(size.height())
                                       : path;
    // Held through loading and scaling too, so two threads asking for the same picture do not both
    // decode it.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QImage picture(path);
    // A picture that fails to load is not stored, so the next request tries again.
    if (!picture.isNull()) {
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (size.isValid() && picture.size() != size)
            picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cache.insert(key, picture);
    }
    return picture;
}

QString pageText(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

LabelPrinter::LabelPrinter(const TLabelPageSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
}

LabelPrinter::~LabelPrinter() = default;

int LabelPrinter::toPixels(double mm, int resolution)
{
    return qRound(mm * resolution / kMmPerInch);
}

// Valid only after begin() has set m_resolution. Position and size are rounded separately, so a
// far edge can differ by a pixel from the same edge converted directly.
QRect LabelPrinter::mmRect(double x, double y, double w, double h) const
{
    return QRect(toPixels(x, m_resolution), toPixels(y, m_resolution), toPixels(w, m_resolution),
                 toPixels(h, m_resolution));
}

QDate LabelPrinter::labelDate(const QDate &date) const
{
    return date.isValid() ? date : QDate::currentDate();
}

// An invalid date has month 0, which gives an empty name instead of an index before the table.
QString LabelPrinter::monthName(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return tr(kMonths[month - 1]);
}

// The IMEI is checked first, so when both are wrong only the IMEI is reported. Model labels carry
// no ICCID, and theirs is ignored.
QString LabelPrinter::inputError(const TLabelKind &kind, const QString &imei, const QString &iccid)
{
    if (!LabelInputs::isValidImei(imei))
        return tr("Неверный IMEI: «%1»").arg(imei);
    if (kind.kind != ELabelKind::Model && !LabelInputs::isValidIccid(iccid))
        return tr("Неверный ICCID: «%1»").arg(iccid);
    return QString();
}

QString LabelPrinter::printFailedText(const QString &reason)
{
    return tr("Не удалось напечатать этикетку: %1").arg(reason);
}

// Clears what the previous label left behind, so the error, text list and QR rectangle describe
// the current one. The size is also stored in m_settings, where LabelJob reads it for its width
// and height.
bool LabelPrinter::begin(QPainter &painter, QImage &image, double widthMm, double heightMm, int resolution)
{
    m_resolution = resolution > 0 ? resolution : Resolution;
    m_error.clear();
    m_texts.clear();
    m_qrRect = QRect();
    m_settings.width = widthMm;
    m_settings.height = heightMm;
    image = QImage(toPixels(widthMm, m_resolution), toPixels(heightMm, m_resolution),
                   QImage::Format_ARGB32_Premultiplied);
    // A positive m_paintDpi changes only the resolution the image reports while it is painted; the
    // pixel count still follows m_resolution.
    const int paintDpi = m_paintDpi > 0 ? m_paintDpi : m_resolution;
    image.setDotsPerMeterX(qRound(paintDpi * 1000 / kMmPerInch));
    image.setDotsPerMeterY(qRound(paintDpi * 1000 / kMmPerInch));
    // A new QImage holds uninitialised memory, so it has to be filled before anything is drawn.
    image.fill(Qt::transparent);
    if (!painter.begin(&image)) {
        m_error = tr("Не удалось начать рисование этикетки");
        return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    return true;
}

bool LabelPrinter::beginUnitLabel(QPainter &painter, QImage &image, const TLabelKind &kind, const QString &serial,
                                  int resolution)
{
    qCDebug(lcLabels).noquote() << "Composing conti front label for IMEI: " << QStringLiteral("\"%1\" ...").arg(serial);
    if (!begin(painter, image, kind.widthMm, kind.heightMm, resolution))
        return false;
    painter.setPen(QPen(Qt::black, 8));
    return true;
}

// Ends the painter while the caller's image still exists. The reason is often m_error itself,
// already set by the drawing step that failed.
QImage LabelPrinter::fail(QPainter &painter, const QString &reason)
{
    if (painter.isActive())
        painter.end();
    m_error = reason;
    qCDebug(lcLabels).noquote() << "Label not composed:" << reason;
    return QImage();
}

// Records the real resolution in place of the one used for painting; print_label_image() derives
// the page size from it. At 300 dpi that is 11811 dots per metre. Callers pass m_resolution, since
// the resolution they were given may have been zero and replaced in begin().
QImage LabelPrinter::finish(QPainter &painter, QImage &image, int resolution)
{
    painter.end();
    const int dpm = qRound(resolution * 1000 / kMmPerInch);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    qCDebug(lcLabels) << "Composing finished";
    return image;
}

bool LabelPrinter::drawPicture(QPainter &painter, const QString &path, const QRect &target)
{
    // The picture comes back already stretched to the target size, so it is drawn at the corner
    // without further scaling.
    const QImage picture = cachedPicture(path, target.size());
    if (picture.isNull()) {
        m_error = tr("Нет картинки %1").arg(path);
        return false;
    }
    painter.drawImage(target.topLeft(), picture);
    return true;
}

bool LabelPrinter::drawQr(QPainter &painter, const QString &qrText, const QRect &target)
{
    static QTextCodec *const codec = QTextCodec::codecForName("Windows-1251");
    // The QR code holds bytes, not Unicode, so Cyrillic text depends on this codec; the Latin-1
    // fallback cannot represent it.
    const QByteArray bytes = codec ? codec->fromUnicode(qrText) : qrText.toLatin1();
    auto encoder = std::make_unique<QrEncoder>();
    if (bytes.isEmpty() || !encoder->encodeLabelText(bytes.constData(), bytes.size())) {
        qCDebug(lcLabels) << "Can't encode QR code";
        m_error = tr("QR-код не сформирован");
        return false;
    }
    // The symbol with its one-module light border, one pixel per module, one bit per pixel.
    const int n = encoder->size();
    // The extra two pixels per side length are the border: a symbol of 21 modules makes an image
    // of 23 by 23.
    QImage symbol(n + 2, n + 2, QImage::Format_Mono);
    symbol.setColorCount(2);
    symbol.setColor(0, qRgb(255, 255, 255));
    symbol.setColor(1, qRgb(0, 0, 0));
    // Colour index 0 is white, so the border and light modules are done here and the loop sets
    // only dark ones.
    symbol.fill(0);
    for (int y = 0; y < n; ++y) {
        uchar *line = symbol.scanLine(y + 1);
        for (int x = 0; x < n; ++x) {
            if (encoder->isDark(x, y)) {
                const int bit = x + 1;
                // Mono images keep the leftmost pixel in the highest bit. With the border shift, x
                // = 0 sets 0x40 in byte 0 and x = 7 sets 0x80 in byte 1.
                line[bit >> 3] |= uchar(0x80 >> (bit & 7));
            }
        }
    }
    painter.save();
    // Smoothing would turn module edges grey. Without it, modules may differ by a pixel: 23 across
    // 118 pixels come out 5 or 6 wide.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, symbol);
    painter.restore();
    m_qrRect = target;
    return true;
}

bool LabelPrinter::drawText(QPainter &painter, const QRect &rect, int pixelSize, const QString &text)
{
    QFont font(kFontFamily);
    // A size in pixels keeps the text independent of the resolution the image reports during
    // painting.
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText clips nothing it cannot show and says nothing: measure first.
    const QRect measured = painter.boundingRect(rect, kTextFlags, text);
    // Recorded before the fit check, so the list also holds the text that failed.
    m_texts.append(TLabelText{rect, text, pixelSize, measured});
    if (!rect.contains(measured)) {
        // Line breaks are taken out so that the message stays on one line.
        m_error = tr("Текст «%1» не помещается на этикетке").arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r')));
        return false;
    }
    painter.drawText(rect, kTextFlags, text);
    return true;
}

// Stops at the first part that fails, leaving its reason in m_error for the caller to hand to
// fail(). Needs begin() first, because the millimetre values are converted with m_resolution.
bool LabelPrinter::drawContent(QPainter &painter, const QString &qrText, const TMmRect &qr,
                               const QList<TTextSpec> &texts)
{
    if (!drawQr(painter, qrText, mmRect(qr.x, qr.y, qr.w, qr.h)))
        return false;
    for (const TTextSpec &t : texts) {
        if (!drawText(painter, mmRect(t.rect.x, t.rect.y, t.rect.w, t.rect.h), toPixels(t.fontMm, m_resolution), t.text))
            return false;
    }
    return true;
}

QImage LabelPrinter::compose_model_label(const QString &imei, const QString &qrText, int resolution, int modelIndex,
                                         const QDate &date)
{
    qCDebug(lcLabels).noquote() << "Composing front label for DevEUI: " << QStringLiteral("\"%1\" ...").arg(imei);
    const TLabelKind &kind = LabelKindTable::forModel(modelIndex);
    // Tests the index of the row found, not the argument: an index of 9 falls back to model 0 and
    // so gets the small layout that fits it.
    const TModelLayout &layout = kind.modelIndex == kLargeModelIndex ? kLargeLayout : kSmallLayout;
    // Declared before the painter so that it is destroyed after it; a painter must not outlive the
    // image it draws on. The unit labels keep the same order.
    QImage image;
    QPainter painter;
    if (!begin(painter, image, kind.widthMm, kind.heightMm, resolution))
        return QImage();
    // Covers the whole label, so it has to come before the QR code and texts or it would hide
    // them.
    if (!drawPicture(painter, QString::fromLatin1(kind.picture), image.rect()))
        return fail(painter, m_error);
    const QDate day = labelDate(date);
    if (!drawContent(painter, qrText, layout.qr,
                     {{layout.date, layout.font,
                       QStringLiteral("Сделано в России\n%1 %2").arg(monthName(day.month())).arg(day.year())},
                      {layout.imei, layout.font, QStringLiteral("IMEI: %1").arg(imei)}}))
        return fail(painter, m_error);
    return finish(painter, image, m_resolution);
}

QImage LabelPrinter::compose_coupling_unit_label(const QString &serial, const QString &iccid, const QString &qrText,
                                                 int resolution, const QDate &date)
{
    QImage image;
    QPainter painter;
    if (!beginUnitLabel(painter, image, LabelKindTable::couplingUnit(), serial, resolution))
        return QImage();
    const QDate day = labelDate(date);
    // The QR code takes the left 13.5 mm; the texts start at 14 mm and their 28 mm reach exactly
    // to the 42 mm edge, so widening them would run off the label.
    if (!drawContent(painter, qrText, {0.5, 0.5, 13, 13},
                     {{{14, 0.5, 28, 3}, 2, QStringLiteral("Узел сопряжения Т-518")},
                      {{14, 4, 28, 9.5}, 1.5,
                       QStringLiteral("SN: %1\r\nICCID: %2\r\nВыпущено: %3 %4 %5\nСделано в России")
                           .arg(serial, iccid)
                           .arg(day.day())
                           .arg(monthName(day.month()))
                           .arg(day.year())}}))
        return fail(painter, m_error);
    return finish(painter, image, m_resolution);
}

QImage LabelPrinter::compose_rtl_module_label(const QString &serial, const QString &iccid, const QString &qrText,
                                              int resolution, const QDate &date)
{
    QImage image;
    QPainter painter;
    if (!beginUnitLabel(painter, image, LabelKindTable::rtlModule(), serial, resolution))
        return QImage();
    // The emblem is drawn at its own size (one picture pixel, one label pixel).
    const QImage emblem = cachedPicture(QString::fromLatin1(kOfk2Picture), QSize());
    // cachedPicture() sets no error, so the reason is made here.
    if (emblem.isNull())
        return fail(painter, tr("Нет картинки %1").arg(QString::fromLatin1(kOfk2Picture)));
    painter.drawImage(QPoint(toPixels(14.2, m_resolution), toPixels(19.5, m_resolution)), emblem);
    const QDate day = labelDate(date);
    if (!drawContent(painter, qrText, {0.5, 13, 13, 13},
                     {{{0.5, 0.5, 28, 5}, 3.5, QStringLiteral("Модуль РТЛ")},
                      {{0.5, 5.5, 40, 9.5}, 2.2, QStringLiteral("SN: %1\r\nICCID: %2").arg(serial, iccid)},
                      {{14, 12, 28, 9.5}, 1.5,
                       QStringLiteral("Напряжение питания 12/24 В\r\nВыпущено: %1 %2\r\nСделано в России")
                           .arg(monthName(day.month()))
                           .arg(day.year())}}))
        return fail(painter, m_error);
    return finish(painter, image, m_resolution);
}

// The IMEI is also the QR text, and on the unit labels it is printed as the serial number. The
// model case leaves the switch for the return below, so every path returns an image.
QImage LabelPrinter::compose(const TLabelKind &kind, const QString &imei, const QString &iccid, int resolution,
                             const QDate &date)
{
    switch (kind.kind) {
    case ELabelKind::CouplingUnit:
        return compose_coupling_unit_label(imei, iccid, imei, resolution, date);
    case ELabelKind::RtlModule:
        return compose_rtl_module_label(imei, iccid, imei, resolution, date);
    case ELabelKind::Model:
        break;
    }
    return compose_model_label(imei, imei, resolution, kind.modelIndex, date);
}

bool LabelPrinter::print_label_image(const TLabelPageSettings &settings, const QImage &image)
{
    m_error.clear();
    // The resolution is a divisor below, so zero has to be refused along with a null image.
    if (image.isNull() || image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0) {
        m_error = tr("Пустая этикетка");
        return false;
    }
    // The page is the label itself: its pixels at the resolution it records.
    const double widthMm = image.width() * 1000.0 / image.dotsPerMeterX();
    const double heightMm = image.height() * 1000.0 / image.dotsPerMeterY();

    QPrinter printer(QPrinter::HighResolution);
    // A PDF file name takes precedence over a printer name.
    if (!settings.pdfFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(settings.pdfFileName);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(settings.printerName);
        // An empty name is refused and does not fall back to the system's default printer.
        if (settings.printerName.isEmpty() || info.isNull()) {
            m_error = tr("Принтер «%1» не найден").arg(settings.printerName);
            return false;
        }
        printer.setPrinterName(settings.printerName);
    }
    // ExactMatch keeps Qt from replacing the label's size with a similar standard paper size.
    const QPageSize pageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // In full-page mode the paint rectangle is the whole page, so the margins set below do not
    // shrink the label.
    printer.setFullPage(true);
    const bool sizeTaken = printer.setPageSize(pageSize)
                           && printer.setPageMargins(QMarginsF(settings.left, settings.top, settings.right,
                                                               settings.bottom),
                                                     QPageLayout::Millimeter);
    // The page size is read back because a printer may settle on another one. Half a millimetre
    // allows for rounding: 28.9 mm passes for 29.04, a sheet 210 mm wide does not.
    const QSizeF readBack = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    if (!sizeTaken || qAbs(readBack.width() - widthMm) > 0.5 || qAbs(readBack.height() - heightMm) > 0.5) {
        m_error = tr("Размер страницы %1 x %2 мм не принят").arg(pageText(widthMm), pageText(heightMm));
        return false;
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Fits the label into the page in device pixels with one scale for both directions, so a small
    // size difference cannot distort the QR code.
    const QSizeF scaled = QSizeF(image.size()).scaled(page.size(), Qt::KeepAspectRatio);

    QPainter painter;
    if (!painter.begin(&printer)) {
        m_error = tr("Печать не началась");
        return false;
    }
    // Without the hint Qt's PDF engine may store the picture as JPEG, which blurs the QR code.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.resetTransform();
    painter.drawImage(QRectF(QPointF(0, 0), scaled), image);
    // Output can still fail when the job is closed, so the label counts as printed only if this
    // succeeds.
    if (!painter.end()) {
        m_error = tr("Печать не завершилась");
        return false;
    }
    return true;
}

// Sends the label to the printer or PDF named in the settings given to the constructor.
bool LabelPrinter::print_model_label(const QString &imei, const QString &qrText, int modelIndex)
{
    const QImage image = compose_model_label(imei, qrText, Resolution, modelIndex);
    // A null image is not passed on, because print_label_image() clears m_error and would replace
    // the reason composing failed with its own message about an empty label. The two methods below
    // rely on the same short circuit.
    return !image.isNull() && print_label_image(m_settings, image);
}

bool LabelPrinter::print_coupling_unit_label(const QString &serial, const QString &iccid, const QString &qrText)
{
    const QImage image = compose_coupling_unit_label(serial, iccid, qrText, Resolution);
    return !image.isNull() && print_label_image(m_settings, image);
}

bool LabelPrinter::print_rtl_module_label(const QString &serial, const QString &iccid, const QString &qrText)
{
    const QImage image = compose_rtl_module_label(serial, iccid, qrText, Resolution);
    return !image.isNull() && print_label_image(m_settings, image);
}
