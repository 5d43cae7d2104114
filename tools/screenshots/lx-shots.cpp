// lx-shots: the pictures of the README, taken from the program's own main window so that they
// show what a user sees. tools/screenshots/take runs it on an X display of its own.
//
//   lx-shots window PROJECT.gpx OUT.png   the main window with the project's chart
//   lx-shots hover PROJECT.gpx OUT.png    the same with the pointer on the first shown curve:
//                                         the callout and, for an airDomo project, the state
//                                         under the pointer in the side panel
//   lx-shots pdf PROJECT.gpx OUT.pdf      the project's print page as the PDF export writes it
//   lx-shots page IN.png OUT.png [WIDTH]  a page picture (pdftoppm's) scaled to WIDTH pixels
//                                         when wider, with a thin grey frame that sets the
//                                         white page off a white background
//
// The pictures are saved with at most 256 colours and the strongest compression.
//
// Options before the command: --legend top|right|bottom|left places the chart's legend there,
// as the chart settings would (the project file is not changed): a legend above or below the
// chart shortens the statistics of six data sets, one beside it shows them whole. --size
// WIDTHxHEIGHT sets the window's size (default 1280x800); the chart's fonts follow its width.
//
// Every run starts as a first start: a fresh settings directory whose file holds the default
// settings with the English interface, and the window at a fixed size in the top left corner
// of the screen.

#include "LxResources.h"
#include "chart/LXChartClass.h"
#include "chart/ToolTipClass.h"
#include "chartview/PrintRender.h"
#include "dialogs/Prompter.h"
#include "model/Preferences.h"
#include "plan/ChartPlan.h"
#include "shell/LumentraxClass.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace QtCharts;

namespace {

const QSize kWindowSize(1280, 800);
// Longest wait for any one state of the window before the run gives up.
constexpr int kLimitMs = 20000;
// The window counts as settled once nothing in it was painted for this long.
constexpr int kQuietMs = 500;

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "lx-shots: %s\n", qPrintable(message));
    std::exit(1);
}

// Runs the event loop until check() holds; gives up after limitMs.
void runUntil(const std::function<bool()>& check, const char* what, int limitMs = kLimitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!check()) {
        if (clock.elapsed() > limitMs)
            fail(QStringLiteral("gave up waiting for %1 after %2 ms").arg(QLatin1String(what)).arg(limitMs));
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// A message box or file dialog would wait for an answer that never comes: the run ends
// instead, with the box's text.
class NoBoxes : public Prompter {
public:
    QMessageBox::StandardButton question(QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        fail(QStringLiteral("unexpected question \"%1\": %2").arg(title, text));
    }
    void warning(QWidget*, const QString& title, const QString& text, const QString& informative) override
    {
        fail(QStringLiteral("unexpected warning \"%1\": %2 %3").arg(title, text, informative));
    }
    void critical(QWidget*, const QString& title, const QString& text, const QString& informative) override
    {
        fail(QStringLiteral("unexpected error \"%1\": %2 %3").arg(title, text, informative));
    }
    void information(QWidget*, const QString& title, const QString& text) override
    {
        fail(QStringLiteral("unexpected message \"%1\": %2").arg(title, text));
    }
    QString openFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        fail(QStringLiteral("unexpected file dialog \"%1\"").arg(caption));
    }
    QString saveFileName(QWidget*, const QString& caption, const QString&, const QString&, const QString&) override
    {
        fail(QStringLiteral("unexpected file dialog \"%1\"").arg(caption));
    }
};

// Remembers when any widget was last painted, so that a shot waits for the last frame.
class PaintWatcher : public QObject {
public:
    QElapsedTimer clock;
    qint64 lastPaintMs = 0;

    PaintWatcher() { clock.start(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
            lastPaintMs = clock.elapsed();
        return false;
    }
};

void settle(const PaintWatcher& watcher)
{
    const qint64 since = watcher.clock.elapsed();
    runUntil(
        [&] {
            const qint64 now = watcher.clock.elapsed();
            return now - since >= kQuietMs && now - watcher.lastPaintMs >= kQuietMs;
        },
        "a settled window");
}

// A colour box of the median cut: a run of the histogram's colours.
struct ColourBox {
    int begin;
    int end;
    qint64 pixels;
};

// The picture with at most 256 colours, which PNG stores a third of the size or smaller. The
// most frequent colours (the window's greys, the text, the band and curve colours) are kept
// exactly; the rest, mostly the smoothed edges of lines and letters, share the remaining
// entries by a median cut, each mapped to its nearest entry. A picture of 256 colours or
// fewer is kept exactly.
QImage paletteImage(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] | 0xFF000000u];
    }
    struct Entry {
        QRgb colour;
        qint64 pixels;
    };
    std::vector<Entry> colours;
    colours.reserve(size_t(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        colours.push_back({it.key(), it.value()});
    // Most frequent first; ties by colour, so the same picture gives the same file.
    std::sort(colours.begin(), colours.end(), [](const Entry& a, const Entry& b) {
        return a.pixels != b.pixels ? a.pixels > b.pixels : a.colour < b.colour;
    });

    constexpr int kEntries = 256;
    constexpr int kExact = 96;
    QVector<QRgb> palette;
    const int exact = colours.size() <= size_t(kEntries) ? int(colours.size()) : kExact;
    for (int i = 0; i < exact; ++i)
        palette << colours[size_t(i)].colour;
    if (colours.size() > size_t(kEntries)) {
        const auto channel = [](QRgb c, int k) { return k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c); };
        std::vector<ColourBox> boxes{{exact, int(colours.size()), 0}};
        while (int(boxes.size()) < kEntries - exact) {
            // The box with the most pixels that can still be split, along its widest channel.
            int pick = -1;
            qint64 most = -1;
            for (int b = 0; b < int(boxes.size()); ++b) {
                ColourBox& box = boxes[size_t(b)];
                box.pixels = 0;
                for (int i = box.begin; i < box.end; ++i)
                    box.pixels += colours[size_t(i)].pixels;
                if (box.end - box.begin > 1 && box.pixels > most) {
                    most = box.pixels;
                    pick = b;
                }
            }
            if (pick < 0)
                break;
            ColourBox box = boxes[size_t(pick)];
            int widest = 0;
            int widestRange = -1;
            for (int k = 0; k < 3; ++k) {
                int low = 255;
                int high = 0;
                for (int i = box.begin; i < box.end; ++i) {
                    low = std::min(low, channel(colours[size_t(i)].colour, k));
                    high = std::max(high, channel(colours[size_t(i)].colour, k));
                }
                if (high - low > widestRange) {
                    widestRange = high - low;
                    widest = k;
                }
            }
            std::sort(colours.begin() + box.begin, colours.begin() + box.end, [&](const Entry& a, const Entry& b) {
                const int ca = channel(a.colour, widest);
                const int cb = channel(b.colour, widest);
                return ca != cb ? ca < cb : a.colour < b.colour;
            });
            qint64 half = 0;
            int cut = box.begin + 1;
            for (int i = box.begin; i < box.end - 1; ++i) {
                half += colours[size_t(i)].pixels;
                cut = i + 1;
                if (2 * half >= box.pixels)
                    break;
            }
            boxes[size_t(pick)] = {box.begin, cut, 0};
            boxes.push_back({cut, box.end, 0});
        }
        for (const ColourBox& box : boxes) {
            double sum[3] = {0, 0, 0};
            double weight = 0;
            for (int i = box.begin; i < box.end; ++i) {
                const Entry& e = colours[size_t(i)];
                for (int k = 0; k < 3; ++k)
                    sum[k] += double(channel(e.colour, k)) * double(e.pixels);
                weight += double(e.pixels);
            }
            palette << qRgb(qRound(sum[0] / weight), qRound(sum[1] / weight), qRound(sum[2] / weight));
        }
    }

    QHash<QRgb, uchar> index;
    for (const Entry& e : colours) {
        int best = 0;
        int bestDistance = INT_MAX;
        for (int p = 0; p < palette.size() && bestDistance > 0; ++p) {
            const int dr = qRed(e.colour) - qRed(palette[p]);
            const int dg = qGreen(e.colour) - qGreen(palette[p]);
            const int db = qBlue(e.colour) - qBlue(palette[p]);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = p;
            }
        }
        index.insert(e.colour, uchar(best));
    }
    QImage out(image.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* target = out.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            target[x] = index.value(line[x] | 0xFF000000u);
    }
    return out;
}

bool savePicture(const QImage& image, const QString& path)
{
    // Quality 0 is the PNG writer's strongest compression; the pictures are committed.
    return paletteImage(image).save(path, "PNG", 0);
}

// The main window with the project open and its chart shown.
void openProject(LumentraxClass& window, const QString& project, QSize size, const PaintWatcher& watcher)
{
    runUntil([&] { return window.isVisible(); }, "the main window");
    window.setGeometry(QRect(QPoint(0, 0), size));
    window.s_openProject(project);
    if (window.m_chart() == nullptr || window.m_chart()->chart() == nullptr
        || window.m_chart()->chart()->series().isEmpty())
        fail(QStringLiteral("%1: no chart after opening it").arg(project));
    settle(watcher);
}

QPixmap grabWindow(LumentraxClass& window)
{
    // What the X server shows, where there is one; the window's own rendering otherwise.
    QScreen* screen = window.screen();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && screen != nullptr)
        return screen->grabWindow(window.winId());
    return window.grab();
}

// Moves the pointer onto a point of the first shown curve, a little left of the middle so
// that the callout has room on its right, and waits for the callout and the state label.
void hoverFirstCurve(LumentraxClass& window, const PaintWatcher& watcher)
{
    LXChartClass* view = window.m_chart();
    QChart* chart = view->chart();
    const int position = (view->m_settings().flags & SETTINGS_STATE_MODE) ? STATE_BAND_SERIES : 0;
    const QList<QAbstractSeries*> all = chart->series();
    auto* series = position < all.size() ? qobject_cast<QLineSeries*>(all.at(position)) : nullptr;
    if (series == nullptr || series->count() < 2)
        fail(QStringLiteral("the chart shows no curve to point at"));
    const QPointF point = series->at(series->count() * 2 / 5);
    const QPoint inView = view->mapFromScene(chart->mapToScene(chart->mapToPosition(point, series)));
    const QPoint global = view->viewport()->mapToGlobal(inView);
    // From just below the curve onto it, so that the curve sees the pointer arrive.
    QCursor::setPos(global + QPoint(0, 40));
    runUntil([&] { return QCursor::pos() == global + QPoint(0, 40); }, "the pointer near the curve");
    QCursor::setPos(global);
    runUntil([&] { return view->m_toolTip()->isVisible(); }, "the callout on the curve");
    const bool airDomo = (view->m_settings().flags & SETTINGS_STATE_MODE) != 0;
    if (airDomo)
        runUntil([&] { return !view->m_stateLabel()->text().isEmpty(); }, "the state under the pointer");
    settle(watcher);
    if (!view->m_toolTip()->isVisible())
        fail(QStringLiteral("the callout went away again"));
    std::printf("callout \"%s\"%s\n", qPrintable(view->m_toolTip()->text.simplified()),
        airDomo ? qPrintable(QStringLiteral(", state \"%1\"").arg(view->m_stateLabel()->text().simplified())) : "");
}

void writePdf(LumentraxClass& window, const QString& path)
{
    LXChartClass* view = window.m_chart();
    QPrinter printer(QPrinter::HighResolution);
    g_setUpPrinter(&printer, QPrinter::PdfFormat);
    const ChartSource source = view->m_chartSource();
    QString reason;
    const bool written = g_writePdfFile(
        path, printer.pageLayout(), QFileInfo(path).completeBaseName(),
        [&](QPaintDevice* device) { return g_paintPrintPage(source, *view->m_parameters(), device, nullptr); },
        &reason);
    if (!written)
        fail(QStringLiteral("%1: %2").arg(path, reason));
}

int framePage(const QStringList& args)
{
    QImage image(args.at(0));
    if (image.isNull())
        fail(QStringLiteral("%1: not a picture").arg(args.at(0)));
    const int width = args.size() > 2 ? args.at(2).toInt() : 0;
    if (width > 0 && image.width() > width)
        image = image.scaledToWidth(width, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.end();
    if (!savePicture(image, args.at(1)))
        fail(QStringLiteral("%1: cannot write the picture").arg(args.at(1)));
    return 0;
}

int usage()
{
    std::fprintf(stderr,
        "usage: lx-shots [OPTIONS] window|hover PROJECT.gpx OUT.png\n"
        "       lx-shots [OPTIONS] pdf PROJECT.gpx OUT.pdf\n"
        "       lx-shots page IN.png OUT.png [WIDTH]\n"
        "options: --legend top|right|bottom|left, --size WIDTHxHEIGHT (default 1280x800)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    int legend = 0; // as the project has it
    QSize windowSize = kWindowSize;
    while (args.size() >= 2 && args.at(0).startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        const QString value = args.takeFirst();
        if (option == QLatin1String("--legend")) {
            const QStringList places{
                QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom"), QStringLiteral("left")};
            legend = int(places.indexOf(value)) + 1; // LEGEND_TOP .. LEGEND_LEFT
            if (legend == 0)
                return usage();
        } else if (option == QLatin1String("--size")) {
            const QStringList wh = value.split(QLatin1Char('x'));
            windowSize = wh.size() == 2 ? QSize(wh.at(0).toInt(), wh.at(1).toInt()) : QSize();
            if (windowSize.width() < 640 || windowSize.height() < 480)
                return usage();
        } else {
            return usage();
        }
    }
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    const bool known
        = QStringList{QStringLiteral("window"), QStringLiteral("hover"), QStringLiteral("pdf")}.contains(command);
    if (command == QLatin1String("page") ? args.size() < 2 || args.size() > 3 : !known || args.size() != 2)
        return usage();

    // A first start with the default settings in English. The settings directory goes with
    // the run, and the settings written at the end with it.
    QTemporaryDir config;
    if (!config.isValid())
        fail(QStringLiteral("no temporary directory"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    if (command == QLatin1String("page"))
        return framePage(args);
    lxInitResources();
    Preferences english;
    english.language = LANGUAGE_ENGLISH;
    QString notice;
    if (!writePreferences(userPreferencesFile(), english, &notice))
        fail(notice);
    // The pointer away from the window, where no hover changes a frame.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        QCursor::setPos(screen->geometry().bottomRight());

    NoBoxes noBoxes;
    Prompter::setInstance(&noBoxes);
    PaintWatcher watcher;
    app.installEventFilter(&watcher);
    LumentraxClass window(QCoreApplication::applicationDirPath());
    const QString project = QFileInfo(args.at(0)).absoluteFilePath();
    openProject(window, project, windowSize, watcher);
    if (legend != 0) {
        window.m_chart()->m_model().settings->legendPos = quint8(legend);
        window.m_chart()->m_displayChart(window.m_chart(), false);
        settle(watcher);
    }

    if (command == QLatin1String("pdf")) {
        writePdf(window, args.at(1));
    } else {
        if (command == QLatin1String("hover"))
            hoverFirstCurve(window, watcher);
        if (!savePicture(grabWindow(window).toImage(), args.at(1)))
            fail(QStringLiteral("%1: cannot write the picture").arg(args.at(1)));
    }
    // Closed as the user would, with nothing to save: the project is unchanged.
    window.close();
    return 0;
}
