#include "pcmain/timage.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QImage& picture, bool stretch, const QImage& hidpi) {
    picture_ = picture;
    hidpi_ = hidpi;
    stretch_ = stretch;
    stretched_ = QPixmap();
    setAttribute(Qt::WA_OpaquePaintEvent, stretch || picture.size() == size());
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    if (!stretch_) {
        painter.drawImage(0, 0, picture_);
        return;
    }
    // Made again when the window moves to a screen of another ratio.
    const qreal ratio = devicePixelRatioF();
    if (stretched_.isNull() || stretched_.devicePixelRatio() != ratio) {
        const QImage& source = ratio > 1 && !hidpi_.isNull() ? hidpi_ : picture_;
        stretched_ = QPixmap::fromImage(source.scaled(
            (QSizeF(size()) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        stretched_.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(0, 0, stretched_);
}

// A click is a press and a release of the left button, both over the control.
void TImage::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}
