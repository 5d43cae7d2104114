// The window layout bytes of the settings file: the main window's and the help window's
// geometry and tool-bar state, given to the toolkit's restore functions at start and when the
// help opens. The input is one flag byte (bit 0: the help window, else the main window; bit 1:
// shown before the layout is restored, as the help window is when it is reopened), the
// geometry, the separator, then the state. Both go through the same checks as at start
// (WindowLayout.h). Beyond "no crash, no hang, no leak, no unbounded
// allocation": the window keeps a size a window can have, and what it saves of itself is
// taken back (and passes the check).
//
// Runs a QApplication on the offscreen platform with the main window's form and the help
// window, each made once.

#include "FuzzSupport.h"

#include "LxResources.h"
#include "help/HelpWindowClass.h"
#include "model/WindowLayout.h"
#include "ui_Lumentrax.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "geometry: %s\n", what);
    std::abort();
}

QMainWindow* g_main = nullptr;
QMainWindow* g_help = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit the toolkit's thread data may already be gone.
    static int appArgc = *argc;
    static QApplication* app = new QApplication(appArgc, *argv);
    Q_UNUSED(app)
    lxInitResources();
    // The main window's form carries its tool bars with their object names, which the state
    // names; the class itself would start the version check and read the user's settings.
    g_main = new QMainWindow;
    static Ui_Lumentrax form;
    form.setupUi(g_main);
    static QString appDir = fuzzDir();
    static QString page = QStringLiteral("index.html");
    g_help = new HelpWindowClass(&appDir, nullptr, &page, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 flags = data[0];
    const std::vector<QByteArray> parts = splitFuzzInput(data + 1, size - 1, 2);
    QMainWindow* w = (flags & 1) ? g_help : g_main;
    if (flags & 2)
        w->show();
    // As the window passes them on: what the toolkit would choke on never reaches it.
    if (windowGeometryReadable(parts[0]))
        w->restoreGeometry(parts[0]);
    const QByteArray state = parts.size() > 1 ? parts[1] : QByteArray();
    if (windowStateReadable(state))
        w->restoreState(state, 0);
    QCoreApplication::sendPostedEvents();
    const QSize s = w->size();
    if (s.width() < 0 || s.height() < 0 || s.width() > QWIDGETSIZE_MAX || s.height() > QWIDGETSIZE_MAX)
        fail("a window size no window can have");
    const QByteArray saved = w->saveState(0);
    if (!windowStateReadable(saved) || !windowGeometryReadable(w->saveGeometry()))
        fail("the check refuses what the window saved of itself");
    if (!w->restoreGeometry(w->saveGeometry()) || !w->restoreState(saved, 0))
        fail("the window does not take back what it saved of itself");
    w->hide();
    return 0;
}
