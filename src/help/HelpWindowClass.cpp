/*
 * Runs the help window: it finds the directory of the language, gives it to the browser, shows the
 * first page and connects the actions to history, search and printing. The directory has to be set
 * before the first page is shown, because page names are resolved against it. Two free functions
 * supply the closing shortcuts, which other windows can use too.
 */
#include "HelpWindowClass.h"

#include "help/rules/HelpPaths.h"

#include <QAbstractPrintDialog>
#include <QCloseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>

HelpWindowClass::HelpWindowClass(QString* appDir, QWidget* parent, QString* page, unsigned int language)
    : QMainWindow(parent)
{
    ui.setupUi(this);
    // statusBar() creates a bar when there is none, so this leaves the window without one in
    // either case.
    delete statusBar();

    const QString dir = helpDirectory(appDir ? *appDir : QString(), language);
    if (!dir.isEmpty())
        searchPaths << dir;
    // For an unknown language dir is empty, and the browser then refuses every page and shows an
    // empty one.
    ui.helpBrowser->m_setHelpDirectory(dir);

    // The history always starts with the index, so Home and Previous lead there.
    QString index = QStringLiteral("index.html");
    const QString wanted = page && !page->isEmpty() ? *page : index;
    // A request for choose.html gives the history index, choose. The index itself is loaded only
    // once, so Previous does not lead from it to itself.
    if (wanted != index)
        m_setSource(&index);
    QString shown = wanted;
    m_setSource(&shown);

    HelpBrowserClass* browser = ui.helpBrowser;
    connect(ui.actionPrevious, &QAction::triggered, browser, &QTextBrowser::backward);
    connect(ui.actionNext, &QAction::triggered, browser, &QTextBrowser::forward);
    connect(ui.actionHome, &QAction::triggered, browser, &QTextBrowser::home);
    connect(ui.actionSearch, &QAction::triggered, this, &HelpWindowClass::s_search);
    connect(ui.actionPrint, &QAction::triggered, this, &HelpWindowClass::s_print);
    connect(ui.actionExit, &QAction::triggered, this, &QWidget::close);
    ui.actionExit->setShortcuts(g_closeKeys());
    connect(browser, &QTextBrowser::backwardAvailable, ui.actionPrevious, &QAction::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, ui.actionNext, &QAction::setEnabled);
    // The pages were shown before these connections existed: a requested page behind the
    // index can already go back.
    ui.actionPrevious->setEnabled(browser->isBackwardAvailable());
    ui.actionNext->setEnabled(browser->isForwardAvailable());
}

QList<QKeySequence> g_closeKeys()
{
    // Ctrl+W by name: the platform's own Close is Ctrl+F4 on some desktops.
    QList<QKeySequence> keys{QKeySequence(QStringLiteral("Ctrl+W")), QKeySequence(Qt::Key_Escape)};
    // Adds Ctrl+F4 where the platform uses it, and skips Ctrl+W where that is the platform's Close
    // already.
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

void g_addCloseKeys(QWidget* window)
{
    auto* close = new QAction(window);
    close->setShortcuts(g_closeKeys());
    // With this context the keys work whichever child widget has the focus. The action belongs to
    // the window and is deleted with it.
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
}

void HelpWindowClass::m_setSource(QString* page)
{
    if (!page)
        return;
    ui.helpBrowser->setSource(ui.helpBrowser->m_pageUrl(*page));
}

void HelpWindowClass::s_search()
{
    QString page = QStringLiteral("search.html");
    m_setSource(&page);
}

void HelpWindowClass::s_print()
{
    // The dialog keeps using its printer until it is deleted, so the printer goes with it.
    auto* printer = new QPrinter(QPrinter::ScreenResolution);
    auto* dialog = new QPrintDialog(printer, this);
    // destroyed is emitted by QObject's destructor, after that of QPrintDialog has finished, so
    // the printer outlives its user.
    connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    dialog->setWindowTitle(tr("Print Help Document"));
    if (ui.helpBrowser->textCursor().hasSelection())
        dialog->setOption(QAbstractPrintDialog::PrintSelection);
    if (dialog->exec() == QDialog::Accepted)
        ui.helpBrowser->print(printer);
    // The deletion waits for the event loop, so print() above is done with the printer by then.
    dialog->deleteLater();
}

void HelpWindowClass::closeEvent(QCloseEvent* event)
{
    // Stored in members because the signal passes pointers. The 0 is the version number that
    // restoreState() must be given as well.
    savedGeometry = saveGeometry();
    savedState = saveState(0);
    emit m_closed(&savedGeometry, &savedState);
    event->accept();
}
