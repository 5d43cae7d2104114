/*
 * Drives the help window over throwaway page directories and checks which page it shows, how its
 * actions, links and keys behave, and what it reports on closing. HelpApp builds the pages,
 * openHelp creates a window on them, and shownText and shownFile read the result back from the
 * browser inside. The MainWindowHelp fixture goes through the main window instead, which keeps one
 * help window and its layout. The last test reads the delivered pages and resolves their
 * references. Fixtures and spies must outlive the windows that use them, so they are declared
 * first.
 */
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include "FormWidgets.h"
#include "chart/LXChartClass.h"
#include "help/HelpBrowserClass.h"
#include "help/HelpWindowClass.h"
#include "help/rules/HelpPaths.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The parent directories are made first because writing a file does not create them, and the
// temporary directory starts out empty.
void writeFileMakingDirs(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path, bytes);
}

void writePng(const QString& path)
{
    // A new QImage of a given size holds uninitialised pixels, so it is filled before it is saved.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A fatal assertion leaves only this helper. The caller carries on, so the failure is recorded
    // but the set-up is not cut short.
    ASSERT_TRUE(image.save(path, "PNG")) << qPrintable(path);
}

// Wraps a body in a page that declares UTF-8, so the multi-byte letters in the German page have a
// stated encoding.
QByteArray page(const QByteArray& body)
{
    return "<html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>";
}

// A program directory with small English and German help pages, a page of links that lead
// out of the help, and files outside the help that must never be shown.
struct HelpApp {
    // Removes the directory and all pages in it when the struct dies, so a HelpApp has to be
    // declared before any window that reads from it.
    QTemporaryDir tmp;
    // openHelp passes the address of this string to the window, not a copy.
    QString app;
    QString en;
    HelpApp()
    {
        app = tmp.path();
        en = app + QStringLiteral("/help/en");
        // The path is spliced into HTML held as bytes, hence the encoding to a QByteArray. It is
        // absolute, so it names the picture without climbing through "..".
        const QByteArray secret = QFile::encodeName(app + QStringLiteral("/secret.png"));
        writeFileMakingDirs(en + QStringLiteral("/index.html"), page("<p>English index</p>"));
        writeFileMakingDirs(en + QStringLiteral("/choose.html"), page("<p>English choose</p>"));
        writeFileMakingDirs(en + QStringLiteral("/settings.html"), page("<p>English settings</p>"));
        writeFileMakingDirs(en + QStringLiteral("/search.html"), page("<p>English search</p>"));
        // The page lies in help/en, so "../../secret.html" climbs two levels and names secret.html
        // in the program directory, a file that does exist. A blank page is therefore a refusal
        // and not merely a missing file.
        writeFileMakingDirs(en + QStringLiteral("/links.html"),
            page("<p><a href=\"http://example.org/manual\">Web</a></p>"
                 "<p><a href=\"../../secret.html\">Outside</a></p>"
                 "<p><a href=\"choose.html\">Choose</a></p>"
                 "<p><img src=\"icons/ok.png\"> <img src=\""
                + secret + "\"> <img src=\"http://example.org/remote.png\"></p>"));
        writePng(en + QStringLiteral("/icons/ok.png"));
        // The two f's are written as \x66 because a hex escape swallows every hex digit after it:
        // "\x96ff" would be read as one number too large for a char.
        writeFileMakingDirs(
            app + QStringLiteral("/help/de/index.html"), page("<p>Deutscher Inhalt: \xc3\x96\x66\x66nen</p>"));
        writeFileMakingDirs(app + QStringLiteral("/help/de/choose.html"), page("<p>Deutsche Auswahl</p>"));
        writeFileMakingDirs(app + QStringLiteral("/secret.html"), page("<p>SECRET</p>"));
        writePng(app + QStringLiteral("/secret.png"));
    }
};

// Trimming lets the tests use an empty string as the sign that nothing is shown, even if the
// document still holds blank space.
QString shownText(const HelpWindowClass& w)
{
    return formWidget<HelpBrowserClass>(&w, "helpBrowser")->toPlainText().trimmed();
}

// Gives only the last part of the address, so it cannot tell the English choose.html from the
// German one. It also names a page that was requested but does not exist, as the "Index.html" row
// of the history test relies on.
QString shownFile(const HelpWindowClass& w)
{
    return formWidget<HelpBrowserClass>(&w, "helpBrowser")->source().fileName();
}

// A null page reaches the constructor as a null pointer, while "" reaches it as a pointer to an
// empty string, so both cases can be tested. The name string lives only until this function
// returns. Language 0 is English and 1 is German.
std::unique_ptr<HelpWindowClass> openHelp(HelpApp& h, const char* page, unsigned int language = 0)
{
    QString name = page ? QString::fromLatin1(page) : QString();
    return std::make_unique<HelpWindowClass>(&h.app, nullptr, page ? &name : nullptr, language);
}

// Turns a menu or toolbar into a list that can be compared in one go. A separator becomes "-", an
// entry that opens a submenu takes the name of that menu, and any other entry its own: the File
// menu gives "actionPrint", "-", "actionExit".
QStringList entryNames(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* a : actions)
        names << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->objectName() : a->objectName());
    return names;
}

// Clicks the first character of a text on the shown page, as the user clicks a link.
void clickText(HelpBrowserClass* browser, const QString& text)
{
    // find() selects the first match in the document, so the text must not occur earlier on the
    // page. A null cursor means there was no match.
    QTextCursor c = browser->document()->find(text);
    ASSERT_FALSE(c.isNull()) << qPrintable(text);
    // Drops the selection and puts the cursor after the first character, for "Web" between W and
    // e. The start of the text would lie on the edge of the link.
    c.setPosition(c.selectionStart() + 1);
    const QPoint at = browser->cursorRect(c).center();
    // cursorRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // browser widget around it.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Records what would have gone to the desktop's web browser.
struct OpenerSpy {
    QList<QUrl> opened;
    // The opener belongs to the class and not to one browser, so the one found here is kept and
    // put back in the destructor. Otherwise later tests would call into a spy that no longer
    // exists.
    HelpBrowserClass::ExternalOpener previous;
    OpenerSpy()
    {
        previous = HelpBrowserClass::setExternalOpener([this](const QUrl& u) { opened << u; });
    }
    ~OpenerSpy() { HelpBrowserClass::setExternalOpener(previous); }
};

// Runs act on the next modal dialog; a watchdog closes what act left open.
void onNextModal(const std::function<void(QWidget*)>& act)
{
    // Must be called before the action that opens the dialog. That action blocks in the dialog's
    // own event loop, and the zero timer fires inside that loop, when the dialog is already the
    // active modal widget. The function is copied into the timer.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, modal);
        act(modal);
    });
}

} // namespace

TEST(HelpWindow, Form)
{
    HelpApp h;
    auto w = openHelp(h, nullptr);
    EXPECT_EQ(QStringLiteral("HelpWindow"), w->objectName());
    EXPECT_EQ(QStringLiteral("Lumentrax Help"), w->windowTitle());
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_EQ(nullptr, w->parentWidget());
    EXPECT_EQ(nullptr, w->findChild<QStatusBar*>());
    EXPECT_EQ(QStringList{h.en}, w->m_searchPaths());
    EXPECT_EQ(QStringList{h.en}, formWidget<HelpBrowserClass>(w, "helpBrowser")->searchPaths());
    EXPECT_EQ(formWidget<HelpBrowserClass>(w, "helpBrowser"),
        formWidget<QGridLayout>(w, "gridLayout")->itemAtPosition(0, 0)->widget());

    // The form is set up on a bare window so that the size read is the form's own, whatever the
    // help window does to its size.
    Ui_HelpWindow form;
    QMainWindow bare;
    form.setupUi(&bare);
    EXPECT_EQ(QSize(640, 790), bare.size());

    // The object names do not match the captions: menuExit is titled File and menuEdit is titled
    // Navigate.
    EXPECT_EQ(QStringLiteral("menuExit menuEdit"), entryNames(w->menuBar()->actions()).join(QLatin1Char(' ')));
    EXPECT_EQ(QStringLiteral("File"), formWidget<QMenu>(w, "menuExit")->title());
    EXPECT_EQ(QStringLiteral("Navigate"), formWidget<QMenu>(w, "menuEdit")->title());
    EXPECT_EQ(QStringLiteral("actionPrint - actionExit"),
        entryNames(formWidget<QMenu>(w, "menuExit")->actions()).join(QLatin1Char(' ')));
    EXPECT_EQ(QStringLiteral("actionPrevious actionNext actionHome - actionSearch"),
        entryNames(formWidget<QMenu>(w, "menuEdit")->actions()).join(QLatin1Char(' ')));

    // The toolbar has its own order, without separators and with Print last, so it is compared
    // separately from the menus.
    QToolBar* bar = formWidget<QToolBar>(w, "ToolBarHelp");
    EXPECT_EQ(QStringLiteral("toolBar"), bar->windowTitle());
    EXPECT_FALSE(bar->isFloatable());
    EXPECT_EQ(Qt::TopToolBarArea, w->toolBarArea(bar));
    EXPECT_EQ(QSize(32, 32), bar->iconSize());
    EXPECT_EQ(QStringLiteral("actionPrevious actionNext actionHome actionSearch actionPrint"),
        entryNames(bar->actions()).join(QLatin1Char(' ')));

    const struct {
        QAction* action;
        const char* text;
    } actions[]
        = {{formWidget<QAction>(w, "actionPrevious"), "Previous"}, {formWidget<QAction>(w, "actionNext"), "Next"},
            {formWidget<QAction>(w, "actionHome"), "Home"}, {formWidget<QAction>(w, "actionSearch"), "Search"},
            {formWidget<QAction>(w, "actionPrint"), "Print"}, {formWidget<QAction>(w, "actionExit"), "Exit"}};
    for (const auto& a : actions) {
        EXPECT_EQ(QString::fromLatin1(a.text), a.action->text());
        EXPECT_FALSE(a.action->icon().isNull()) << a.text;
    }
}

// The window loads the index first and then the requested page if it is a different one. So
// "choose.html" has one step back, while no name, an empty name and "index.html" have none.
TEST(HelpWindow, HistoryAlwaysStartsWithTheIndex)
{
    HelpApp h;
    const struct {
        const char* requested;
        const char* shown;
        bool previous;
    } rows[] = {
        {nullptr, "index.html", false}, {"", "index.html", false}, {"index.html", "index.html", false},
        {"choose.html", "choose.html", true}, {"settings.html", "settings.html", true},
        {"Index.html", "Index.html", true}, // compared exactly: another page, which does not exist
    };
    for (const auto& r : rows) {
        auto w = openHelp(h, r.requested);
        const char* label = r.requested ? r.requested : "(none)";
        EXPECT_EQ(QString::fromLatin1(r.shown), shownFile(*w)) << label;
        EXPECT_EQ(r.previous, formWidget<QAction>(w, "actionPrevious")->isEnabled()) << label;
        EXPECT_FALSE(formWidget<QAction>(w, "actionNext")->isEnabled()) << label;
        EXPECT_EQ(r.previous ? 1 : 0, formWidget<HelpBrowserClass>(w, "helpBrowser")->backwardHistoryCount()) << label;
        // The step back must lead to the index, even from a page that does not exist.
        if (r.previous) {
            formWidget<QAction>(w, "actionPrevious")->trigger();
            EXPECT_EQ(QStringLiteral("English index"), shownText(*w)) << label;
        }
    }
}

// Follows one history through the actions. It starts as index, choose with choose shown; Previous
// and Next move within it, and each button is enabled only while there is a page on its side.
TEST(HelpWindow, NavigationFollowsTheBrowser)
{
    HelpApp h;
    auto w = openHelp(h, "choose.html");
    EXPECT_EQ(QStringLiteral("English choose"), shownText(*w));

    formWidget<QAction>(w, "actionPrevious")->trigger();
    EXPECT_EQ(QStringLiteral("English index"), shownText(*w));
    EXPECT_FALSE(formWidget<QAction>(w, "actionPrevious")->isEnabled());
    EXPECT_TRUE(formWidget<QAction>(w, "actionNext")->isEnabled());

    formWidget<QAction>(w, "actionNext")->trigger();
    EXPECT_EQ(QStringLiteral("English choose"), shownText(*w));
    EXPECT_TRUE(formWidget<QAction>(w, "actionPrevious")->isEnabled());
    EXPECT_FALSE(formWidget<QAction>(w, "actionNext")->isEnabled());

    formWidget<QAction>(w, "actionSearch")->trigger();
    EXPECT_EQ(QStringLiteral("English search"), shownText(*w));
    // Home adds the index as a further entry and does not clear the history, which now reads
    // index, choose, search, index. That is why Previous stays enabled.
    formWidget<QAction>(w, "actionHome")->trigger();
    EXPECT_EQ(QStringLiteral("English index"), shownText(*w));
    EXPECT_TRUE(formWidget<QAction>(w, "actionPrevious")->isEnabled());

    // m_setSource takes a pointer to a QString, so the name needs a variable of its own.
    QString page = QStringLiteral("settings.html");
    w->m_setSource(&page);
    EXPECT_EQ(QStringLiteral("English settings"), shownText(*w));
}

TEST(HelpWindow, LanguageChoosesTheDirectory)
{
    HelpApp h;
    EXPECT_EQ(QString::fromUtf8("Deutscher Inhalt: \xc3\x96\x66\x66nen"), shownText(*openHelp(h, nullptr, 1)));
    EXPECT_EQ(QStringLiteral("Deutsche Auswahl"), shownText(*openHelp(h, "choose.html", 1)));
    // French help is not delivered, and other values have no directory: nothing to show.
    for (unsigned int language : {2u, 3u, 4u}) {
        auto w = openHelp(h, "choose.html", language);
        EXPECT_TRUE(shownText(*w).isEmpty()) << language;
    }
}

// Each refused name must leave the page blank, not leave the former page standing.
TEST(HelpWindow, NamesOutsideTheHelpShowNothing)
{
    HelpApp h;
    auto w = openHelp(h, nullptr);
    const QString secret = h.app + QStringLiteral("/secret.html");
    // The names cover a relative climb, an absolute path, a file URL, the other language's
    // directory, a missing page and a Qt resource. "../de/choose.html" exists under help, so the
    // boundary is the directory of the window's language, not the help directory as a whole.
    for (const QString& name : {QStringLiteral("../../secret.html"), secret, QUrl::fromLocalFile(secret).toString(),
             QStringLiteral("../de/choose.html"), QStringLiteral("missing.html"),
             QStringLiteral("qrc:/new/prefix1/resources/COPYING")}) {
        QString page = name;
        w->m_setSource(&page);
        EXPECT_TRUE(shownText(*w).isEmpty()) << qPrintable(name) << ": " << qPrintable(shownText(*w));
    }
    // After the refusals a proper page must still load, so a refused name does not leave the
    // window stuck.
    QString index = QStringLiteral("index.html");
    w->m_setSource(&index);
    EXPECT_EQ(QStringLiteral("English index"), shownText(*w));
}

TEST(HelpWindow, LinksAndPicturesStayInsideTheHelp)
{
    HelpApp h;
    // Installed before any click, so that the web link is recorded and no real browser starts.
    OpenerSpy spy;
    auto w = openHelp(h, "links.html");
    // Clicks need a shown window, because their position comes from the text layout.
    w->show();
    HelpBrowserClass* browser = formWidget<HelpBrowserClass>(w, "helpBrowser");
    QTextDocument* doc = browser->document();

    // Pictures: the help's own is shown; one named by an absolute path outside and a remote
    // one are not loaded, not even by the document's own file reading.
    const QString secretPng = h.app + QStringLiteral("/secret.png");
    EXPECT_FALSE(doc->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("icons/ok.png"))).isNull());
    for (const QString& name : {secretPng, QStringLiteral("http://example.org/remote.png")}) {
        const QVariant r = doc->resource(QTextDocument::ImageResource, QUrl(name));
        // The document may answer with a pixmap or an image, so both conversions have to be null.
        // An empty variant passes both.
        EXPECT_TRUE(qvariant_cast<QPixmap>(r).isNull()) << qPrintable(name);
        EXPECT_TRUE(qvariant_cast<QImage>(r).isNull()) << qPrintable(name);
    }

    // A web link goes to the desktop's browser; the help stays on its page.
    clickText(browser, QStringLiteral("Web"));
    EXPECT_EQ((QList<QUrl>{QUrl(QStringLiteral("http://example.org/manual"))}), spy.opened);
    EXPECT_EQ(QStringLiteral("links.html"), shownFile(*w));

    // A link inside the help is followed.
    clickText(browser, QStringLiteral("Choose"));
    EXPECT_EQ(QStringLiteral("English choose"), shownText(*w));
    formWidget<QAction>(w, "actionPrevious")->trigger();
    // Fatal, because the next click needs the links page to be back.
    ASSERT_EQ(QStringLiteral("links.html"), shownFile(*w));

    // A link out of the help shows nothing, and Previous leads back.
    clickText(browser, QStringLiteral("Outside"));
    EXPECT_TRUE(shownText(*w).isEmpty()) << qPrintable(shownText(*w));
    // Still the one web link from before: the outside link was not handed to the desktop either.
    EXPECT_EQ(1, spy.opened.size());
    formWidget<QAction>(w, "actionPrevious")->trigger();
    EXPECT_EQ(QStringLiteral("links.html"), shownFile(*w));
}

TEST(HelpWindow, ClosingReportsGeometryAndState)
{
    HelpApp h;
    auto w = openHelp(h, nullptr);
    w->show();
    // A size and place set by hand, so the reported geometry describes something other than the
    // opening layout.
    w->setGeometry(40, 50, 500, 600);
    QByteArray geometry, state;
    int reports = 0;
    // The signal passes pointers to the window's own two arrays. Their addresses are compared with
    // the accessors, and the contents are copied for the checks after closing.
    QObject::connect(w.get(), &HelpWindowClass::m_closed, [&](QByteArray* g, QByteArray* s) {
        ++reports;
        geometry = *g;
        state = *s;
        EXPECT_EQ(&w->m_savedGeometry(), g);
        EXPECT_EQ(&w->m_savedState(), s);
    });
    formWidget<QAction>(w, "actionExit")->trigger();
    EXPECT_EQ(1, reports);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->saveGeometry(), geometry);
    // The version number is part of the saved bytes, so this comparison holds only while the
    // window also saves its state with version 0.
    EXPECT_EQ(w->saveState(0), state);
    EXPECT_FALSE(geometry.isEmpty());
    EXPECT_FALSE(state.isEmpty());
}

TEST(HelpWindow, EscapeAndCtrlWCloseItLikeExit)
{
    HelpApp h;
    // Each key gets a new window and a new count, since the first key closes the window it is sent
    // to.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(key.toString().toStdString());
        auto w = openHelp(h, nullptr);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // Shortcuts of a window are matched only while it is active, so it is waited for and
        // activated before the key is sent.
        QApplication::setActiveWindow(w.get());
        int reports = 0;
        QObject::connect(w.get(), &HelpWindowClass::m_closed, [&](QByteArray*, QByteArray*) { ++reports; });
        // Where the reader's keys go: the page.
        formWidget<HelpBrowserClass>(w, "helpBrowser")->setFocus();
        // The keys go to the browser and not to the window, so a key that the browser kept for
        // itself would leave the count at 0.
        QTest::keySequence(formWidget<HelpBrowserClass>(w, "helpBrowser"), key);
        EXPECT_EQ(1, reports);
        EXPECT_FALSE(w->isVisible());
    }
}

TEST(HelpWindow, PrintOffersTheSelectionOnlyWhenTextIsSelected)
{
    HelpApp h;
    auto w = openHelp(h, nullptr);
    w->show();
    for (bool select : {false, true}) {
        // A new cursor stands at the start of the document. Moving it to the end of the word with
        // the anchor kept selects "English" of "English index".
        QTextCursor c(formWidget<HelpBrowserClass>(w, "helpBrowser")->document());
        if (select)
            c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        formWidget<HelpBrowserClass>(w, "helpBrowser")->setTextCursor(c);
        QString title;
        // Starts as the opposite of the expected value, so the check below fails if the dialog
        // never appeared.
        bool offered = !select;
        QPointer<QPrintDialog> seen;
        // Queued before Print is triggered, because the trigger returns only after the dialog has
        // been closed by reject().
        onNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            ASSERT_NE(nullptr, dialog);
            seen = dialog;
            title = dialog->windowTitle();
            offered = dialog->testOption(QAbstractPrintDialog::PrintSelection);
            dialog->reject();
        });
        formWidget<QAction>(w, "actionPrint")->trigger();
        EXPECT_EQ(QStringLiteral("Print Help Document"), title);
        EXPECT_EQ(select, offered) << select;
        // Objects passed to deleteLater() are freed by the event loop, which does not run here, so
        // their deletion is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(seen.isNull()); // scheduled for deletion
    }
}

namespace {
// Gives each test a main window in English on its own help directory. The members are destroyed in
// reverse order, so the main window goes before the pages and settings it uses.
class MainWindowHelp : public ::testing::Test {
protected:
    TempSettings settings;
    HelpApp h;
    std::unique_ptr<LumentraxClass> w;
    void SetUp() override
    {
        w = std::make_unique<LumentraxClass>(h.app);
        invoke(*w, "s_english");
    }
    // Also null when no help window is open, since qobject_cast passes null through.
    HelpWindowClass* help() const { return qobject_cast<HelpWindowClass*>(w->m_helpWindow()); }
    // Closes the help window and checks both halves of the clean-up: the main window forgets it at
    // once, and the object itself dies when the deferred deletion is delivered. The QPointer turns
    // null by itself, so it can be tested after that.
    void closeHelp()
    {
        ASSERT_NE(nullptr, help());
        QPointer<HelpWindowClass> old = help();
        old->close();
        EXPECT_EQ(nullptr, w->m_helpWindow());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(old.isNull());
    }
};
} // namespace

TEST_F(MainWindowHelp, OneWindowServesHelpKeyAndDialogButtons)
{
    EXPECT_EQ(nullptr, w->m_helpWindow());
    formWidget<QAction>(w, "actionHelp")->trigger();
    HelpWindowClass* first = help();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(nullptr, first->parentWidget());
    EXPECT_EQ(QStringLiteral("index.html"), shownFile(*first));
    EXPECT_FALSE(formWidget<QAction>(first, "actionPrevious")->isEnabled());
    EXPECT_FALSE(formWidget<QAction>(first, "actionNext")->isEnabled());

    // A dialog's help button, through the chart object, reuses the window.
    invokeNewProject(*w, true);
    // The chart comes with the new project and passes the help requests on, so the test cannot go
    // on without it.
    ASSERT_NE(nullptr, w->m_chart());
    QString choose = QStringLiteral("choose.html");
    QWidget dialog;
    w->m_chart()->s_showHelp(&dialog, &choose);
    // The same pointer shows that the page was loaded into the open window. Its history is now
    // index, choose, so Previous becomes enabled.
    EXPECT_EQ(first, help());
    EXPECT_EQ(QStringLiteral("English choose"), shownText(*first));
    EXPECT_TRUE(formWidget<QAction>(first, "actionPrevious")->isEnabled());

    // Also when it was minimised: it comes back.
    first->showMinimized();
    ASSERT_TRUE(first->isMinimized());
    QString settingsPage = QStringLiteral("settings.html");
    w->m_chart()->s_showHelp(nullptr, &settingsPage);
    EXPECT_EQ(first, help());
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(QStringLiteral("English settings"), shownText(*first));

    closeHelp();
    // The next request opens a new window from the index.
    w->m_chart()->s_showHelp(nullptr, &choose);
    ASSERT_NE(nullptr, help());
    // The new window was asked for choose.html, yet it can go back, because the index was loaded
    // before it.
    EXPECT_TRUE(formWidget<QAction>(help(), "actionPrevious")->isEnabled());
    formWidget<QAction>(w, "actionHelp")->trigger();
    EXPECT_EQ(QStringLiteral("English index"), shownText(*help()));
}

TEST_F(MainWindowHelp, LayoutSurvivesReopeningAndRestart)
{
    formWidget<QAction>(w, "actionHelp")->trigger();
    ASSERT_NE(nullptr, help());
    const QRect placed(60, 70, 420, 380);
    help()->setGeometry(placed);
    // Window geometry does not cover toolbars, so hiding this one shows that the window state is
    // kept as well.
    formWidget<QToolBar>(help(), "ToolBarHelp")->hide();
    const QByteArray reported = help()->saveGeometry();
    closeHelp();
    EXPECT_EQ(reported, w->m_helpGeometry());

    formWidget<QAction>(w, "actionHelp")->trigger();
    ASSERT_NE(nullptr, help());
    EXPECT_EQ(placed, help()->geometry());
    EXPECT_TRUE(formWidget<QToolBar>(help(), "ToolBarHelp")->isHidden());

    // Closing the main window closes the help window too and keeps its layout for the next run.
    QPointer<HelpWindowClass> open = help();
    // Differs from the first placement, so the restart below cannot pass with the layout saved
    // earlier.
    open->setGeometry(80, 90, 400, 360);
    w->close();
    EXPECT_EQ(nullptr, w->m_helpWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
    // The first main window is gone before the second is built, so the layout can only come from
    // what was stored.
    w.reset();

    LumentraxClass again(h.app);
    invoke(again, "s_english");
    invoke(again, "s_help");
    auto* reopened = qobject_cast<HelpWindowClass*>(again.m_helpWindow());
    ASSERT_NE(nullptr, reopened);
    EXPECT_EQ(QRect(80, 90, 400, 360), reopened->geometry());
    // The toolbar was hidden once, in the first window, so the state has now come through a
    // reopening and a restart.
    EXPECT_TRUE(formWidget<QToolBar>(reopened, "ToolBarHelp")->isHidden());
}

// The language is fixed when a help window opens. Switching to German leaves the open window on
// the English pages, and only the window opened after it has been closed reads the German ones.
TEST_F(MainWindowHelp, PagesKeepTheLanguageTheWindowOpenedWith)
{
    formWidget<QAction>(w, "actionHelp")->trigger();
    EXPECT_EQ(QStringLiteral("English index"), shownText(*help()));
    invoke(*w, "s_deutsch");
    QString choose = QStringLiteral("choose.html");
    invokeNewProject(*w, true);
    w->m_chart()->s_showHelp(nullptr, &choose);
    EXPECT_EQ(QStringLiteral("English choose"), shownText(*help()));
    closeHelp();
    w->m_chart()->s_showHelp(nullptr, &choose);
    EXPECT_EQ(QStringLiteral("Deutsche Auswahl"), shownText(*help()));
    invoke(*w, "s_english");
}

// The translations themselves are rows of tests/gui/catalogue_test.cpp.
TEST(HelpCatalogue, GermanTextsOfTheHelpAndAboutWindows)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/new/prefix1/resources/Lumentrax_de.qm")));
    // Where the windows show them.
    QCoreApplication::installTranslator(&german);
    {
        HelpApp h;
        auto w = openHelp(h, nullptr, 1);
        EXPECT_EQ(QStringLiteral("Lumentrax Hilfe"), w->windowTitle());
        EXPECT_EQ(QStringLiteral("Datei"), formWidget<QMenu>(w, "menuExit")->title());
        EXPECT_EQ(QStringLiteral("Navigiere"), formWidget<QMenu>(w, "menuEdit")->title());
        // The c is written as \x63 because it is itself a hex digit and would otherwise be drawn
        // into the escape before it.
        EXPECT_EQ(QString::fromUtf8("N\xc3\xa4\x63hste"), formWidget<QAction>(w, "actionNext")->text());
    }
    QCoreApplication::removeTranslator(&german);
}

// The delivered help: every page of both languages, every link, picture and style sheet.
TEST(ShippedHelp, EveryLinkAndPictureResolvesInsideItsLanguage)
{
    const QString app = QStringLiteral(LX_APP_DIR);
    const QStringList required = {QStringLiteral("index.html"), QStringLiteral("search.html"),
        QStringLiteral("choose.html"), QStringLiteral("settings.html")};
    // Captures what stands between the double quotes of each href and src, so links, pictures and
    // style sheets all go through the same check.
    const QRegularExpression refs(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""));
    const QRegularExpression names(QStringLiteral("name\\s*=\\s*\"([^\"]*)\""));
    QStringList languagePages[2];
    for (unsigned int language : {0u, 1u}) {
        const QString dir = helpDirectory(app, language);
        QStringList& pages = languagePages[language];
        // Sorted by name, so that the lists of both languages can be compared directly at the end.
        pages = QDir(dir).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        for (const QString& r : required)
            EXPECT_TRUE(pages.contains(r)) << qPrintable(dir) << " lacks " << qPrintable(r);

        // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. A
        // file that fails to open is read as empty text.
        auto readPage = [&](const QString& file) {
            QFile f(dir + QLatin1Char('/') + file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(file);
            return QString::fromUtf8(f.readAll());
        };
        auto anchorsOf = [&](const QString& file) {
            QSet<QString> anchors;
            auto it = names.globalMatch(readPage(file));
            while (it.hasNext())
                anchors.insert(it.next().captured(1));
            return anchors;
        };

        // Starts with the index and gains each page that a link names. A page still absent after
        // the loop has no link to it.
        QSet<QString> reached{QStringLiteral("index.html")};
        for (const QString& file : pages) {
            const QString text = readPage(file);
            EXPECT_TRUE(text.contains(QStringLiteral("href=\"help.css\""))) << qPrintable(file);
            const QUrl base = QUrl::fromLocalFile(dir + QLatin1Char('/') + file);
            auto it = refs.globalMatch(text);
            while (it.hasNext()) {
                const QString ref = it.next().captured(1);
                const HelpTarget target = resolveHelpTarget(dir, base, QUrl(ref));
                if (target.kind == HelpTargetKind::External)
                    continue;
                // Page is the kind expected for pictures and style sheets too, since refs finds
                // them as well. Being fatal, the first bad reference ends the whole test.
                ASSERT_EQ(HelpTargetKind::Page, target.kind)
                    << qPrintable(dir) << "/" << qPrintable(file) << ": " << qPrintable(ref);
                // The fragment is read from the full address. On choose.html a bare "#top"
                // resolves to choose.html#top, so the anchor is looked up in the page itself.
                const QUrl url = base.resolved(QUrl(ref));
                const QString targetFile = QFileInfo(target.file).fileName();
                if (targetFile.endsWith(QLatin1String(".html")))
                    reached.insert(targetFile);
                if (url.hasFragment()) {
                    EXPECT_TRUE(anchorsOf(targetFile).contains(url.fragment()))
                        << qPrintable(file) << ": no anchor for " << qPrintable(ref);
                }
            }
        }
        // Every page can be reached by following links from the index.
        for (const QString& file : pages)
            EXPECT_TRUE(reached.contains(file)) << qPrintable(dir) << "/" << qPrintable(file) << " has no link to it";

        // Each page shows in the help window, its pictures loaded, its text decoded as written.
        QString appDir = app;
        for (const QString& file : pages) {
            QString name = file;
            HelpWindowClass w(&appDir, nullptr, &name, language);
            // More than 200 characters tells a real page from the blank one shown for a refused or
            // missing name.
            EXPECT_GT(shownText(w).size(), 200) << qPrintable(file);
            // U+FFFD is what decoding puts in place of bytes it cannot read, so finding it means
            // the page was read in the wrong encoding.
            EXPECT_FALSE(shownText(w).contains(QChar(0xFFFD))) << qPrintable(file);
            for (QTextBlock b = formWidget<HelpBrowserClass>(&w, "helpBrowser")->document()->begin(); b.isValid();
                 b = b.next()) {
                // A picture is stored in the text as a fragment with an image format, whose name
                // is the src of the tag. Walking all blocks and fragments thus finds each picture
                // on the page.
                for (auto f = b.begin(); !f.atEnd(); ++f) {
                    const QTextCharFormat format = f.fragment().charFormat();
                    if (!format.isImageFormat())
                        continue;
                    const QString src = format.toImageFormat().name();
                    const QVariant r = formWidget<HelpBrowserClass>(&w, "helpBrowser")
                                           ->document()
                                           ->resource(QTextDocument::ImageResource, QUrl(src));
                    // Fails only when neither form holds a picture, since a loaded one may come as
                    // a pixmap or as an image.
                    EXPECT_FALSE(qvariant_cast<QPixmap>(r).isNull() && qvariant_cast<QImage>(r).isNull())
                        << qPrintable(file) << ": " << qPrintable(src);
                }
            }
        }
    }
    EXPECT_EQ(languagePages[0], languagePages[1]) << "both languages have the same pages";
    {
        QString appDir = app;
        QString index = QStringLiteral("index.html");
        HelpWindowClass w(&appDir, nullptr, &index, 1);
        // Looks for a word with an umlaut in the German index, which matches only if the two UTF-8
        // bytes were decoded as one letter. The b and e are escaped because they are hex digits.
        EXPECT_TRUE(shownText(w).contains(QString::fromUtf8("\xc3\xbc\x62\x65rsichtliche"))) << "UTF-8 pages";
    }
}
