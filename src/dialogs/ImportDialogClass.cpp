#include "ImportDialogClass.h"

#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QToolButton>

#include <initializer_list>

namespace {

// The buttons have a fixed width, and a tool button elides a text that does not fit: with a
// large desktop font the longer texts would lose their middle. Then all three buttons get
// the same smaller font instead, down to 7 points.
void fitTexts(std::initializer_list<QToolButton*> buttons)
{
    QToolButton* first = *buttons.begin();
    const QStyle* style = first->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, first);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, first);
    const int room = first->width() - 2 * (frame + margin) - 4;
    QFont font = first->font();
    qreal size = font.pointSizeF();
    if (size <= 0)
        return; // a font set in pixels is left as it is
    auto fits = [&] {
        const QFontMetrics metrics(font);
        for (const QToolButton* button : buttons)
            if (metrics.horizontalAdvance(button->text()) > room)
                return false;
        return true;
    };
    bool changed = false;
    while (size > 7 && !fits()) {
        size -= 0.5;
        font.setPointSizeF(size);
        changed = true;
    }
    if (changed)
        for (QToolButton* button : buttons)
            button->setFont(font);
}

} // namespace

ImportDialogClass::ImportDialogClass(QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.buttonImportBIN, &QToolButton::clicked, this, &ImportDialogClass::s_datPressed);
    connect(ui.buttonImportCSV, &QToolButton::clicked, this, &ImportDialogClass::s_csvPressed);
    connect(ui.buttonImportDORVA, &QToolButton::clicked, this, &ImportDialogClass::s_dorvaPressed);
    fitTexts({ui.buttonImportBIN, ui.buttonImportCSV, ui.buttonImportDORVA});
    importType = 0;
}

void ImportDialogClass::s_datPressed()
{
    importType = TYPE_DAT;
    accept();
}

void ImportDialogClass::s_csvPressed()
{
    importType = TYPE_CSV;
    accept();
}

void ImportDialogClass::s_dorvaPressed()
{
    importType = TYPE_DORVA;
    accept();
}

void ImportDialogClass::reject()
{
    importType = 0;
    QDialog::reject();
}
