#include "ColorButtonClass.h"

#include <QPaintEvent>
#include <QPainter>

ColorButtonClass::ColorButtonClass(QWidget* parent)
    : QPushButton(parent)
{
    setAutoFillBackground(true);
}

void ColorButtonClass::m_setColor(unsigned int value)
{
    color = value;
    update();
}

void ColorButtonClass::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // The area is the button's inside, whatever part of it is repainted; the painter is
    // clipped to the event's region. The colour is drawn opaque so that a transparent line
    // colour still shows which colour it is.
    QColor fill = QColor::fromRgba(color);
    fill.setAlpha(255);
    painter.fillRect(rect().adjusted(4, 4, -4, -4), fill);
    event->accept();
}
