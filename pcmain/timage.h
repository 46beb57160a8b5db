// An image control: shows a picture (drawn at its own size, or stretched to fill the control) or
// nothing at all, and reports clicks. With no picture it paints nothing, so whatever lies beneath
// shows through: the key areas over the instrument picture are such empty images. (The LCD view
// is a control of its own, LcdView.)
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    // Stretched pictures are scaled once for the screen's device pixel ratio, not at every paint.
    // Where that ratio is above 1, a stretched picture is made from hidpi when one is given (the
    // same picture at a higher resolution), so that it stays sharp.
    void setPicture(const QImage& picture, bool stretch, const QImage& hidpi = QImage());
    const QImage& picture() const { return picture_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QImage hidpi_;
    bool stretch_ = false;
    QPixmap stretched_;  // the picture at the control's size in device pixels, when stretched
    bool pressed_ = false;
};
