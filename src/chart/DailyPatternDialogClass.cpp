/*
 * Shows one data set's daily pattern in a window, with cell texts under the pointer and export as
 * PNG. The dialog keeps the model it was given and computes a new pattern when the model or the
 * chosen set changes; the view holds that pattern with its labels. Screen and file are painted by
 * the same function from the view's copy, so a saved picture shows the pattern on display. A model
 * has to be set before there is a pattern to show.
 */
#include "DailyPatternDialogClass.h"

#include "dialogs/Prompter.h"
#include "model/CheckedFile.h"

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

namespace {
// The saved picture: the size of the export's charts.
constexpr QSize SAVED_SIZE(1480, 1046);
} // namespace

DailyPatternView::DailyPatternView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dailyPatternView"));
    // Without tracking, move events arrive only while a button is held and hovering would show no
    // text.
    setMouseTracking(true);
    setMinimumSize(400, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DailyPatternView::m_setPattern(const DailyPattern& p, const DailyPatternLabels& l)
{
    pattern = p;
    labels = l;
    update();
}

QString DailyPatternView::m_textAt(QPointF point) const
{
    int row = 0;
    int column = 0;
    // The layout is worked out for the current size, the same one paintEvent paints at, so the
    // cell found is the one under the pointer.
    if (!g_patternCellAt(g_dailyPatternLayout(pattern, size()), point, &row, &column))
        return QString();
    return g_patternCellText(pattern, labels, row, column);
}

void DailyPatternView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    g_paintDailyPattern(painter, size(), pattern, labels);
}

void DailyPatternView::mouseMoveEvent(QMouseEvent* event)
{
    const QString text = m_textAt(event->pos());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), text, this);
    QWidget::mouseMoveEvent(event);
}

DailyPatternDialogClass::DailyPatternDialogClass(QWidget* parent)
    : QDialog(parent)
{
    form.setupUi(this);
    view = new DailyPatternView(this);
    form.layoutPattern->addWidget(view);
    connect(
        form.comboSet, qOverload<int>(&QComboBox::currentIndexChanged), this, &DailyPatternDialogClass::s_setChosen);
    connect(form.buttonSave, &QPushButton::clicked, this, &DailyPatternDialogClass::s_savePressed);
    connect(form.buttonHelp, &QPushButton::clicked, this, &DailyPatternDialogClass::s_helpPressed);
    connect(form.buttonClose, &QPushButton::clicked, this, &QDialog::close);
}

// The settings are copied, but only the pointer to the data sets is kept: the array and its sets
// must outlive later choices in the combo box, which read them again.
void DailyPatternDialogClass::m_setModel(const settingsT& s, const _chartDataType* const* d, qint64 from, qint64 to)
{
    settings = s;
    data = d;
    begin = from;
    end = to;
    // Read before clear(), which resets the index to -1.
    const int chosen = form.comboSet->currentIndex();
    // Clearing and refilling would otherwise call s_setChosen for passing indexes. As the signal
    // stays blocked to the end of the method, the pattern is refreshed by the direct call below,
    // also when the index is unchanged.
    const QSignalBlocker quiet(form.comboSet);
    form.comboSet->clear();
    const int sets = qBound(0, settings.dataCount, MAX_DATA_SETS);
    for (int i = 0; i < sets; ++i) {
        const QString unit = g_buffer2QString(settings.unit[i], UNIT_SIZE);
        const QString name = g_buffer2QString(settings.name[i], NAME_SIZE);
        form.comboSet->addItem(unit.isEmpty() ? name : QStringLiteral("%1 [%2]").arg(name, unit));
    }
    // If set 4 was chosen and only 3 sets remain, the choice falls back to 0. With no sets the
    // combo box stays at -1, and s_setChosen then empties the view.
    form.comboSet->setCurrentIndex(chosen >= 0 && chosen < sets ? chosen : 0);
    s_setChosen(form.comboSet->currentIndex());
}

void DailyPatternDialogClass::s_setChosen(int index)
{
    if (data == nullptr || index < 0 || index >= qBound(0, settings.dataCount, MAX_DATA_SETS)) {
        view->m_setPattern(DailyPattern(), DailyPatternLabels());
        return;
    }
    DailyPatternLabels labels;
    labels.title = g_buffer2QString(settings.name[index], NAME_SIZE);
    labels.unit = g_buffer2QString(settings.unit[index], UNIT_SIZE);
    labels.decimals = settings.decimals[index];
    // Set 0 is read along with the chosen one, so neither pointer may be null.
    view->m_setPattern(g_dailyPattern(*data[0], *data[index], begin, end), labels);
}

bool DailyPatternDialogClass::m_savePng(const QString& path, QSize size, QString* reason) const
{
    // Painted anew at the requested size, so the file does not depend on the size of the window.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    g_paintDailyPattern(painter, size, view->m_pattern(), view->m_labels());
    // The painter has to let go of the image before it is encoded.
    painter.end();
    // The PNG is encoded in memory first, so a failed encoding leaves an existing file untouched.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        *reason = tr("The picture could not be made.");
        return false;
    }
    // Only a regular file is replaced, never through a link, and every write is checked.
    WriteFailure failure;
    if (!writeWholeFile(path, png, &failure)) {
        *reason = failure.reason;
        return false;
    }
    return true;
}

void DailyPatternDialogClass::s_savePressed()
{
    const QString path = Prompter::instance().saveFileName(
        this, tr("Save Daily Pattern"), QString(), tr("PNG picture (*.png)"), QStringLiteral("png"));
    // An empty path means no file was chosen, which needs no message.
    if (path.isEmpty())
        return;
    QString reason;
    if (!m_savePng(path, SAVED_SIZE, &reason))
        Prompter::instance().critical(
            this, tr("Daily Pattern"), tr("Error while writing file!"), QStringLiteral("%1: %2").arg(path, reason));
}

void DailyPatternDialogClass::s_helpPressed()
{
    // The signal carries the address of this local, so a receiver may use it only during the emit.
    QString page = QStringLiteral("pattern.html");
    emit m_showHelp(this, &page);
}
