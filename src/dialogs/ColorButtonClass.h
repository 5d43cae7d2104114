#pragma once

#include <QPushButton>

// Push button that shows a colour (0xAARRGGBB) as a filled area inside its frame.
class ColorButtonClass : public QPushButton {
    Q_OBJECT

public:
    explicit ColorButtonClass(QWidget* parent);

    void m_setColor(unsigned int color);
    unsigned int m_getColor() const { return color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned int color = 0;
};
