#pragma once

#include "labels/TLabelKind.h"
#include "labels/TLabelPageSettings.h"
#include "labels/TLabelText.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

class QPainter;

// Composes a production label as a bitmap (positions in millimetres, converted at the resolution
// asked for) and prints it as one page of the label's own size. Lives for one label.
//
// A composition fails, returning a null image and a reason (errorString()), when the QR code
// cannot be made, a picture is missing or a text's measured box leaves its rectangle; a failed
// label is never printed. Font sizes are pixel sizes, so the label does not depend on the screen.
class LabelPrinter : public QObject
{
    Q_OBJECT

public:
    static constexpr int Resolution = 600; // dots per inch of every printed label

    // A rectangle of the label in millimetres.
    struct TMmRect {
        double x, y, w, h;
    };
    // A text of the label: its rectangle, font size (mm) and text.
    struct TTextSpec {
        TMmRect rect;
        double fontMm;
        QString text;
    };

    explicit LabelPrinter(const TLabelPageSettings &settings, QObject *parent = nullptr);
    ~LabelPrinter() override;

    // The date printed on the label is `date`, or today for a null date.
    QImage compose_model_label(const QString &imei, const QString &qrText, int resolution, int modelIndex,
                               const QDate &date = QDate());
    QImage compose_coupling_unit_label(const QString &serial, const QString &iccid, const QString &qrText,
                                       int resolution, const QDate &date = QDate());
    QImage compose_rtl_module_label(const QString &serial, const QString &iccid, const QString &qrText,
                                    int resolution, const QDate &date = QDate());
    // The label of `kind` for a tracker: serial and QR text are the IMEI.
    QImage compose(const TLabelKind &kind, const QString &imei, const QString &iccid, int resolution,
                   const QDate &date = QDate());

    // Prints `image` as one page of its own size (its pixels at its recorded resolution), scale 1,
    // on the printer named in `settings`, or into its PDF file. False with errorString() set when
    // the printer is unknown, the page size is refused or the printing system fails.
    bool print_label_image(const TLabelPageSettings &settings, const QImage &image);
    // Composes at 600 dpi and prints; nothing is printed when the composition fails.
    bool print_model_label(const QString &imei, const QString &qrText, int modelIndex);
    bool print_coupling_unit_label(const QString &serial, const QString &iccid, const QString &qrText);
    bool print_rtl_module_label(const QString &serial, const QString &iccid, const QString &qrText);

    const TLabelPageSettings &settings() const { return m_settings; }
    QString errorString() const { return m_error; }
    // What the last composition drew: every text with its rectangle, and the QR rectangle.
    const QList<TLabelText> &texts() const { return m_texts; }
    QRect qrRect() const { return m_qrRect; }

    // The resolution recorded on the image while it is painted (0: the composition's own). The
    // label comes out the same for any value; the finished image records the composition's.
    void setPaintDotsPerInch(int dpi) { m_paintDpi = dpi; }

    // The translated name of a month, 1 to 12.
    static QString monthName(int month);
    // Why the inputs of `kind` cannot go on a label; empty when they can.
    static QString inputError(const TLabelKind &kind, const QString &imei, const QString &iccid);
    // The message of a failed label.
    static QString printFailedText(const QString &reason);
    static int toPixels(double mm, int resolution);

private:
    bool begin(QPainter &painter, QImage &image, double widthMm, double heightMm, int resolution);
    // The start of the coupling-unit and RTL-module labels: debug line, image, black pen.
    bool beginUnitLabel(QPainter &painter, QImage &image, const TLabelKind &kind, const QString &serial,
                        int resolution);
    QImage finish(QPainter &painter, QImage &image, int resolution);
    bool drawPicture(QPainter &painter, const QString &path, const QRect &target);
    bool drawQr(QPainter &painter, const QString &qrText, const QRect &target);
    bool drawText(QPainter &painter, const QRect &rect, int pixelSize, const QString &text);
    // The QR code of `qrText` in `qr`, then the texts, each measured against its rectangle.
    bool drawContent(QPainter &painter, const QString &qrText, const TMmRect &qr, const QList<TTextSpec> &texts);
    QRect mmRect(double x, double y, double w, double h) const;
    QDate labelDate(const QDate &date) const;
    QImage fail(QPainter &painter, const QString &reason);

    TLabelPageSettings m_settings;
    QString m_error;
    QList<TLabelText> m_texts;
    QRect m_qrRect;
    int m_paintDpi = 0;
    int m_resolution = Resolution;
};
