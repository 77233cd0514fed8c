#pragma once
// A picture that acts like the old forms' Image control: clickable, reports the pointer
// passing over it, and can carry a single-line border.

#include <QLabel>

namespace platform {

class ImageLabel : public QLabel {
    Q_OBJECT
public:
    explicit ImageLabel(QWidget* parent = nullptr);
    void setBorder(bool single);
    bool hasBorder() const { return m_border; }

signals:
    void clicked();
    void hovered();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;

private:
    bool m_border = false;
};

} // namespace platform
