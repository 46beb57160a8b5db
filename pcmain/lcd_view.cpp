#include "pcmain/lcd_view.h"

#include <QPainter>
#include <bit>
#include <cstring>

#include "pcmain/colours.h"

LcdView::LcdView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Instrument display"));
}

bool LcdView::describeShownFrame() {
    lcd_read_runs(shown_.data(), runs_);
    lcd_text_lines(runs_, lines_);
    QString description;
    for (const std::string& line : lines_) {
        if (!description.isEmpty()) description += QLatin1Char('\n');
        description += QString::fromStdString(line).trimmed();
    }
    if (lines_.empty()) return false;
    setAccessibleName(QString::fromStdString(lines_.front()).trimmed());
    setAccessibleDescription(description);
    return true;
}

namespace {

// Eight column bytes are read as one word, the leftmost its lowest byte.
static_assert(std::endian::native == std::endian::little);

// The bits of an 8 x 8 block transposed: byte b, bit j of the result is byte j, bit b of x.
uint64_t transpose8(uint64_t x) {
    uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
    return x ^ t ^ (t << 28);
}

// The picture row of 8 LCD pixels side by side, for each of their 256 patterns (bit j lit: the
// j-th from the left): 16 picture pixels, each LCD pixel two wide.
struct RowPieces {
    quint32 pixels[256][2 * 8];
    RowPieces() {
        for (int v = 0; v < 256; ++v)
            for (int j = 0; j < 8; ++j)
                pixels[v][2 * j] = pixels[v][2 * j + 1] =
                    (v >> j) & 1 ? colours::clBlack : colours::clInactiveBorder;
    }
};

}  // namespace

// Each LCD pixel is a block of 2 x 2 picture pixels. A page's column bytes are taken eight at a
// time and turned into eight rows of 8 pixels (the framebuffer's layout is described at
// lcd_pixel); each such row is copied into an even picture row from a table of all 256 patterns,
// and each even row then whole into the odd row below it. The picture's last column and row are
// never written.
bool LcdView::present(const uint8_t* frame) {
    if (!picture_.isNull() && std::memcmp(frame, shown_.data(), shown_.size()) == 0) return false;
    std::memcpy(shown_.data(), frame, shown_.size());
    if (picture_.isNull()) {
        picture_ = QImage(kSize, QImage::Format_RGB32);
        picture_.fill(colours::clScrollBar);
        // From now on every pixel of the view is painted, so the panel need not be beneath it.
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    static const RowPieces pieces;
    uchar* const bits = picture_.bits();
    const qsizetype stride = picture_.bytesPerLine();
    constexpr size_t kRowBytes = kScale * LCD_WIDTH * sizeof(quint32);
    for (int page = 0; page < LCD_PAGES; ++page) {
        uchar* const top = bits + kScale * 8 * page * stride;
        for (int x = 0; x < LCD_WIDTH; x += 8) {
            uint64_t columns;
            std::memcpy(&columns, frame + page * LCD_WIDTH + x, sizeof columns);
            const uint64_t rows = transpose8(columns);
            for (int bit = 0; bit < 8; ++bit)
                std::memcpy(top + kScale * bit * stride + kScale * x * sizeof(quint32),
                            pieces.pixels[(rows >> (8 * bit)) & 0xFF], sizeof pieces.pixels[0]);
        }
        for (int bit = 0; bit < 8; ++bit) {
            uchar* const row = top + kScale * bit * stride;
            std::memcpy(row + stride, row, kRowBytes);
        }
    }
    if (held_)
        repaintDue_ = true;
    else
        update();
    return true;
}

void LcdView::holdPainting(bool held) {
    held_ = held;
    if (held_ || !repaintDue_) return;
    repaintDue_ = false;
    update();
}

void LcdView::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}
