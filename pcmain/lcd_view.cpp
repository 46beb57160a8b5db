#include "pcmain/lcd_view.h"

#include <QPainter>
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

// Each LCD pixel is a block of 2 x 2 picture pixels: each page's 8 pixel rows are written a column
// byte at a time into the even picture rows, each of which is then copied whole into the odd row
// below it (the framebuffer's layout is described at lcd_pixel). The picture's last column and row
// are never written.
void LcdView::present(const uint8_t* frame) {
    if (!picture_.isNull() && std::memcmp(frame, shown_.data(), shown_.size()) == 0) return;
    std::memcpy(shown_.data(), frame, shown_.size());
    if (picture_.isNull()) {
        picture_ = QImage(kSize, QImage::Format_RGB32);
        picture_.fill(colours::clScrollBar);
        // From now on every pixel of the view is painted, so the panel need not be beneath it.
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    uchar* const bits = picture_.bits();
    const qsizetype stride = picture_.bytesPerLine();
    constexpr size_t kRowBytes = kScale * LCD_WIDTH * sizeof(quint32);
    for (int page = 0; page < LCD_PAGES; ++page) {
        quint32* rows[8];
        for (int bit = 0; bit < 8; ++bit)
            rows[bit] = reinterpret_cast<quint32*>(bits + (kScale * (8 * page + bit)) * stride);
        const uint8_t* column = frame + page * LCD_WIDTH;
        for (int x = 0; x < LCD_WIDTH; ++x) {
            const unsigned byte = column[x];
            for (int bit = 0; bit < 8; ++bit) {
                const quint32 colour =
                    (byte >> bit) & 1u ? colours::clBlack : colours::clInactiveBorder;
                rows[bit][2 * x] = colour;
                rows[bit][2 * x + 1] = colour;
            }
        }
        for (int bit = 0; bit < 8; ++bit)
            std::memcpy(reinterpret_cast<uchar*>(rows[bit]) + stride, rows[bit], kRowBytes);
    }
    if (held_)
        repaintDue_ = true;
    else
        update();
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
