/*
 * Shows the scanner's state and 160 radio tags as plain labels filled from the state buffer. The
 * constructor makes the labels, gives them their initial texts and then fixes their sizes, an
 * order it needs because both later steps use the labels. dataChanged() goes through state-table
 * rows looked up once and rewrites a label only when its value was received, so otherwise the old
 * text stays. It does nothing before SetCanBeUpdated(true) or while the connected flag reads 0;
 * showInitialTexts() works in either case.
 */
#include "state/NRFBeaconsStateWidget.h"

#include "model/StateBuffer.h"
#include "model/StateTable.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QtEndian>

#include <utility>

namespace {

constexpr quint16 kScannerId = 1650;
constexpr quint16 kAuthorizedId = 1651;
// Tag i (from 0) is bit i mod 32 of the visibility word 1652 + 2 (i div 32) and of the battery word
// after it.
constexpr quint16 kFirstWordId = 1652;
constexpr int kTagsPerWord = 32;
// 160 / 32 = 5 words of each sort. The division drops a remainder, so kTags has to stay a multiple
// of 32 or the last tags would get no updates.
constexpr int kWords = NRFBeaconsStateWidget::kTags / kTagsPerWord;
constexpr int kColumnSpacing = 12;

// The state-table rows the widget reads.
struct TRadioRows {
    int scanner = state_param_row(kScannerId);
    int authorized = state_param_row(kAuthorizedId);
    int visible[kWords];
    int battery[kWords];
    TRadioRows()
    {
        for (int k = 0; k < kWords; ++k) {
            // Visibility and battery words alternate: k = 0 reads ids 1652 and 1653, k = 4 reads
            // 1660 and 1661.
            visible[k] = state_param_row(quint16(kFirstWordId + 2 * k));
            battery[k] = state_param_row(quint16(kFirstWordId + 2 * k + 1));
        }
    }
};

const TRadioRows &radioRows()
{
    // Built on the first call and kept for the rest of the run, so a refresh repeats no table
    // lookup.
    static const TRadioRows rows;
    return rows;
}

// A received value of the connected tracker, little-endian, or false.
bool receivedWord(int row, quint32 *word)
{
    bool received = false;
    const QByteArray bytes = state_buffer().value(row, &received);
    if (!received || bytes.isEmpty())
        return false;
    // Bytes that did not come stay zero, so the single byte 02 reads as 2; bytes after the fourth
    // are ignored.
    uchar raw[4] = {};
    for (int i = 0; i < bytes.size() && i < 4; ++i)
        raw[i] = uchar(bytes.at(i));
    *word = qFromLittleEndian<quint32>(raw);
    return true;
}

// `bit` must be 0 to 31, as a shift by the full width of the word is undefined.
bool bitSet(quint32 word, int bit)
{
    return ((word >> unsigned(bit)) & 1u) != 0;
}

// The size of a label showing the longest of `texts`.
QSize largest(QLabel *label, std::initializer_list<const QString *> texts)
{
    // The label itself does the measuring, so its own font and style count; its text is put back
    // afterwards.
    const QString kept = label->text();
    QSize size;
    for (const QString *text : texts) {
        label->setText(*text);
        size = size.expandedTo(label->sizeHint());
    }
    label->setText(kept);
    return size;
}

} // namespace

NRFBeaconsStateWidget::NRFBeaconsStateWidget(QWidget *parent, const uint8_t *connected)
    : QWidget(parent)
    , m_connected(connected)
    , m_unknown(tr("состояние не известно"))
    , m_online(tr("на связи"))
    , m_disabled(tr("отключен в настройках"))
    , m_offline(tr("нет связи"))
    , m_yes(tr("да"))
    , m_no(tr("нет"))
    , m_inView(tr("в зоне видимости"))
    , m_outOfView(tr("не в зоне видимости"))
    , m_batteryOk(tr("батарея ок"))
    , m_batteryLow(tr("батарея разряжена"))
{
    // The scanner's two rows, then the tags in a grid whose columns line up.
    auto *column = new QVBoxLayout(this);
    m_scanner = new QLabel(this);
    m_authorized = new QLabel(this);
    const std::pair<QString, QLabel *> heads[] = {{tr("Сканер меток: "), m_scanner},
                                                  {tr("В зоне видимости есть авторизованные метки: "), m_authorized}};
    for (const auto &head : heads) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(head.first, this));
        row->addWidget(head.second);
        row->addStretch(1);
        column->addLayout(row);
    }
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(kColumnSpacing);
    const QString caption = tr("Радиометка %1 ");
    for (int i = 0; i < kTags; ++i) {
        m_visibility[size_t(i)] = new QLabel(this);
        m_battery[size_t(i)] = new QLabel(this);
        grid->addWidget(new QLabel(caption.arg(i + 1), this), i, 0);
        grid->addWidget(m_visibility[size_t(i)], i, 1);
        grid->addWidget(m_battery[size_t(i)], i, 2);
    }
    // Column 3 holds nothing and takes the spare width, which keeps the three used columns
    // together on the left.
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);
    column->addStretch(1);
    showInitialTexts();
    fixValueSizes();
}

void NRFBeaconsStateWidget::SetCanBeUpdated(bool can)
{
    // Switching on redraws nothing by itself; the labels catch up at the next dataChanged().
    can_be_updated = can;
}

void NRFBeaconsStateWidget::showInitialTexts()
{
    m_scanner->setText(m_unknown);
    m_authorized->setText(m_unknown);
    for (int i = 0; i < kTags; ++i) {
        m_visibility[size_t(i)]->setText(m_outOfView);
        m_battery[size_t(i)]->setText(m_batteryOk);
    }
}

void NRFBeaconsStateWidget::dataChanged()
{
    // The flag is read through the pointer at each call, so it has to outlive the widget.
    if (!can_be_updated || (m_connected && *m_connected == 0))
        return;
    const TRadioRows &rows = radioRows();
    quint32 value = 0;
    if (receivedWord(rows.scanner, &value)) {
        // Only the lowest byte counts: 0x0102 gives 2, shown as disabled. Any byte other than 1
        // and 2, zero included, shows as no link.
        const quint8 state = quint8(value);
        m_scanner->setText(state == 1 ? m_online : state == 2 ? m_disabled : m_offline);
    }
    if (receivedWord(rows.authorized, &value))
        m_authorized->setText(quint8(value) == 1 ? m_yes : m_no);
    for (int k = 0; k < kWords; ++k) {
        quint32 visible = 0;
        quint32 low = 0;
        // The two words are received independently, so one may update its 32 labels while the
        // other leaves its own as they were.
        const bool visibleKnown = receivedWord(rows.visible[k], &visible);
        const bool lowKnown = receivedWord(rows.battery[k], &low);
        for (int bit = 0; bit < kTagsPerWord; ++bit) {
            // Word 2, bit 3 is index 2 * 32 + 3 = 67, the tag captioned 68.
            const size_t tag = size_t(k * kTagsPerWord + bit);
            if (visibleKnown)
                m_visibility[tag]->setText(bitSet(visible, bit) ? m_inView : m_outOfView);
            if (lowKnown)
                m_battery[tag]->setText(bitSet(low, bit) ? m_batteryLow : m_batteryOk);
        }
    }
}

void NRFBeaconsStateWidget::fixValueSizes()
{
    const QSize scanner = largest(m_scanner, {&m_unknown, &m_online, &m_disabled, &m_offline});
    const QSize authorized = largest(m_authorized, {&m_unknown, &m_yes, &m_no});
    // Both head labels get the larger width and the larger height of the two.
    m_scanner->setFixedSize(scanner.expandedTo(authorized));
    m_authorized->setFixedSize(scanner.expandedTo(authorized));
    // The first tag's labels are measured for all 160, since the others show the same texts.
    const QSize visibility = largest(m_visibility[0], {&m_inView, &m_outOfView});
    const QSize battery = largest(m_battery[0], {&m_batteryOk, &m_batteryLow});
    for (int i = 0; i < kTags; ++i) {
        m_visibility[size_t(i)]->setFixedSize(visibility);
        m_battery[size_t(i)]->setFixedSize(battery);
    }
}

void NRFBeaconsStateWidget::changeEvent(QEvent *event)
{
    // The fixed sizes were measured with the old font or style and could cut off the texts, so
    // they are measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fixValueSizes();
    QWidget::changeEvent(event);
}

QString NRFBeaconsStateWidget::scannerText() const
{
    return m_scanner->text();
}

QString NRFBeaconsStateWidget::authorizedText() const
{
    return m_authorized->text();
}

QString NRFBeaconsStateWidget::visibilityText(int tag) const
{
    // `tag` counts from 1 as in the captions: 160 reads index 159, while 0 or 161 gives a null
    // string.
    return tag >= 1 && tag <= kTags ? m_visibility[size_t(tag - 1)]->text() : QString();
}

QString NRFBeaconsStateWidget::batteryText(int tag) const
{
    return tag >= 1 && tag <= kTags ? m_battery[size_t(tag - 1)]->text() : QString();
}
