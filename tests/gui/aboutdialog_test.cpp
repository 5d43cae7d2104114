/*
 * Checks the about dialog, the four corner buttons that open a hidden dialog when pressed in
 * order, and the licence window. Both dialogs run modally inside their constructors, so whatever
 * is to happen while one is open must be queued on a zero-delay timer before it is created.
 * withAbout does this for the about dialog and press for the hidden dialog nested in it. The
 * queued code also has to end the dialog, or the constructor does not return.
 */
#include "ShellTestSupport.h"

#include "FormWidgets.h"
#include "plan/WindowPlacement.h"
#include "shell/AboutDialogClass.h"
#include "shell/HiddenDialogClass.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The about dialog runs modally inside its constructor: act runs on it from a zero-delay timer
// and the dialog is closed afterwards; a watchdog ends a loop that would otherwise hang.
void withAbout(const std::function<void(AboutDialogClass&)>& act, QWidget* parent = nullptr)
{
    // Set only when the timer found the dialog. A failed ASSERT inside the lambda leaves the
    // lambda alone and not the test, so the check after the constructor is what notices that act
    // never ran.
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<AboutDialogClass*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, about);
        ran = true;
        act(*about);
        // Ends the modal loop after act. If act returns early on a failed assertion, this line
        // still runs, since act is a function of its own.
        formWidget<QPushButton>(about, "buttonOK")->click();
    });
    QTimer watchdog;
    // Fires once, five seconds after the start, and that time includes act itself. It closes just
    // the active modal widget. Being a local object, it stops when withAbout returns and cannot
    // reach into a later test.
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "a dialog did not end";
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    watchdog.start(5000);
    // Returns only once the dialog has been closed, so the timers above must already be running
    // and the two checks below see the finished dialog.
    AboutDialogClass about(parent);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(about.isVisible());
}

// Presses a screw; returns the title of the hidden dialog if that opened (and closes it). The
// timer lives only as long as the press, so it never acts on a later dialog.
QString press(QPushButton* screw)
{
    QString opened;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* hidden = qobject_cast<HiddenDialogClass*>(QApplication::activeModalWidget())) {
            opened = hidden->windowTitle();
            formWidget<QPushButton>(hidden, "buttonOK")->click();
        }
    });
    closer.start(0);
    // If the press opens the hidden dialog, click() returns only after that dialog is closed;
    // closer fires in its event loop and fills opened. If nothing opens, no event loop runs here,
    // closer is destroyed before it can fire and opened stays empty.
    screw->click();
    return opened;
}

} // namespace

TEST(AboutDialog, Form)
{
    withAbout([](AboutDialogClass& d) {
        EXPECT_EQ(QStringLiteral("aboutDialog"), d.objectName());
        EXPECT_EQ(QStringLiteral("About"), d.windowTitle());
        EXPECT_FALSE(d.windowIcon().isNull());
        // Equal minimum and maximum sizes fix the dialog at 480 x 480, which the absolute
        // geometries below rely on.
        EXPECT_EQ(QSize(480, 480), d.minimumSize());
        EXPECT_EQ(QSize(480, 480), d.maximumSize());
        EXPECT_TRUE(d.isModal());

        // The label holds HTML; the document turns it into plain text, whose first line is the
        // program's name and version.
        QTextDocument text;
        text.setHtml(formWidget<QLabel>(&d, "label")->text());
        EXPECT_EQ(QStringLiteral("Lumentrax 1.81 - 64bit"), text.toPlainText().section(QLatin1Char('\n'), 0, 0));
        EXPECT_TRUE(text.toPlainText().contains(QStringLiteral("Ostvald GmbH")));

        // The geometries are relative to the dialog. hiddenButtonA to hiddenButtonD lie top left,
        // top right, bottom right and bottom left: the clockwise order in which the next test
        // presses them.
        const struct {
            QWidget* w;
            QRect geometry;
        } widgets[] = {
            {formWidget<QLabel>(&d, "label"), {30, 45, 351, 311}},
            {formWidget<QLabel>(&d, "labelProgram"), {390, 110, 64, 64}},
            {formWidget<QLabel>(&d, "label_2"), {110, 370, 266, 41}},
            {formWidget<QLabel>(&d, "label_3"), {390, 260, 64, 64}},
            {formWidget<QPushButton>(&d, "buttonLicence"), {120, 420, 91, 26}},
            {formWidget<QPushButton>(&d, "buttonOK"), {270, 420, 90, 25}},
            {formWidget<QPushButton>(&d, "hiddenButtonA"), {5, 10, 24, 24}},
            {formWidget<QPushButton>(&d, "hiddenButtonB"), {445, 10, 24, 24}},
            {formWidget<QPushButton>(&d, "hiddenButtonC"), {445, 445, 24, 24}},
            {formWidget<QPushButton>(&d, "hiddenButtonD"), {5, 445, 24, 24}},
        };
        for (const auto& x : widgets)
            EXPECT_EQ(x.geometry, x.w->geometry()) << qPrintable(x.w->objectName());
        // A null pixmap would mean that the picture was not found in the resources.
        for (QLabel* picture : {formWidget<QLabel>(&d, "labelProgram"), formWidget<QLabel>(&d, "label_2"),
                 formWidget<QLabel>(&d, "label_3")})
            EXPECT_FALSE(picture->pixmap(Qt::ReturnByValue).isNull()) << qPrintable(picture->objectName());
        EXPECT_EQ(QStringLiteral("Licence"), formWidget<QPushButton>(&d, "buttonLicence")->text());
        EXPECT_EQ(QStringLiteral("OK"), formWidget<QPushButton>(&d, "buttonOK")->text());
        for (QPushButton* screw :
            {formWidget<QPushButton>(&d, "hiddenButtonA"), formWidget<QPushButton>(&d, "hiddenButtonB"),
                formWidget<QPushButton>(&d, "hiddenButtonC"), formWidget<QPushButton>(&d, "hiddenButtonD")}) {
            EXPECT_TRUE(screw->isFlat());
            // Push buttons in a dialog are auto-default unless this is turned off, and the Enter
            // key could then press a screw that has the focus.
            EXPECT_FALSE(screw->autoDefault());
            EXPECT_FALSE(screw->isDefault());
            EXPECT_EQ(QSize(16, 16), screw->iconSize());
            EXPECT_FALSE(screw->icon().isNull());
        }
        // Nothing has been pressed yet, and the licence window is created only on demand.
        EXPECT_EQ(0, d.m_sequence());
        EXPECT_EQ(nullptr, d.m_licenceWindow());
    });
}

TEST(AboutDialog, ScrewsClockwiseFromTheTopLeftOpenTheSecret)
{
    // The sequence counts the right presses so far: A, B and C take it from 0 to 3, and D at 3
    // opens the dialog and leaves it at 3, so a further D opens it again. A wrong press makes it
    // -1 for as long as the dialog lives: in "BABCD" the complete ABCD after the first B no longer
    // helps, and in "AAB" the second A is already wrong.
    const struct {
        const char* presses; // screws in order; '*' marks the press that must open the dialog
        int opened;
        int sequence;
    } rows[] = {
        {"ABCD*", 1, 3},
        {"ABCD*D*", 2, 3},
        {"BABCD", 0, -1},
        {"DABCD", 0, -1},
        {"ABBCD", 0, -1},
        {"ABC", 0, 3},
        {"AAB", 0, -1},
    };
    for (const auto& r : rows) {
        // Each row gets a dialog of its own, as a sequence at -1 would spoil the rows after it.
        withAbout([&](AboutDialogClass& d) {
            QPushButton* screws[]
                = {formWidget<QPushButton>(&d, "hiddenButtonA"), formWidget<QPushButton>(&d, "hiddenButtonB"),
                    formWidget<QPushButton>(&d, "hiddenButtonC"), formWidget<QPushButton>(&d, "hiddenButtonD")};
            int opened = 0;
            const QString presses = QString::fromLatin1(r.presses);
            for (int i = 0; i < presses.size(); ++i) {
                // The mark is no press; it was already looked at together with the letter before
                // it.
                if (presses[i] == QLatin1Char('*'))
                    continue;
                // The letter gives the index: 'C' - 'A' = 2 is hiddenButtonC.
                const QString title = press(screws[presses[i].toLatin1() - 'A']);
                // In "ABCD*D*" the presses at 3 and 5 are followed by a mark and must open the
                // dialog; those at 0 to 2 must not. The bound keeps the look-ahead inside the text
                // when the last letter has no mark.
                const bool expected = i + 1 < presses.size() && presses[i + 1] == QLatin1Char('*');
                EXPECT_EQ(expected, !title.isEmpty()) << r.presses << " press " << i;
                if (!title.isEmpty()) {
                    ++opened;
                    EXPECT_EQ(QStringLiteral("You found a secret..."), title);
                }
            }
            EXPECT_EQ(r.opened, opened) << r.presses;
            EXPECT_EQ(r.sequence, d.m_sequence()) << r.presses;
        });
    }
}

TEST(AboutDialog, HiddenDialogForm)
{
    // Queued before the constructor below, which blocks until the OK button is clicked in here.
    QTimer::singleShot(0, [] {
        auto* hidden = qobject_cast<HiddenDialogClass*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, hidden);
        EXPECT_EQ(QStringLiteral("hiddenDialog"), hidden->objectName());
        EXPECT_EQ(QSize(360, 192), hidden->size());
        EXPECT_TRUE(hidden->isModal());
        EXPECT_EQ(QRect(220, 10, 136, 151), formWidget<QLabel>(hidden, "labelBug")->geometry());
        EXPECT_FALSE(formWidget<QLabel>(hidden, "labelBug")->pixmap(Qt::ReturnByValue).isNull());
        EXPECT_EQ(QRect(10, 15, 211, 131), formWidget<QLabel>(hidden, "labelJoke")->geometry());
        EXPECT_EQ(Qt::PlainText, formWidget<QLabel>(hidden, "labelJoke")->textFormat());
        EXPECT_EQ(QRect(70, 150, 91, 26), formWidget<QPushButton>(hidden, "buttonOK")->geometry());
        formWidget<QPushButton>(hidden, "buttonOK")->click();
    });
    HiddenDialogClass hidden(nullptr);
    // The result can still be read after the constructor has returned, and Accepted shows that the
    // button ended the dialog.
    EXPECT_EQ(QDialog::Accepted, hidden.result());
}

TEST(AboutDialog, OneLicenceWindowShownAgainWhenMinimisedOrHidden)
{
    // A QPointer turns null when its window is deleted, which lets the last line of the test see
    // that the window went with the dialog.
    QPointer<QMainWindow> licence;
    withAbout([&](AboutDialogClass& d) {
        formWidget<QPushButton>(&d, "buttonLicence")->click();
        licence = d.m_licenceWindow();
        ASSERT_NE(nullptr, licence.data());
        EXPECT_TRUE(licence->isVisible());
        // The window is a child of the dialog, which therefore deletes it, and still a top-level
        // window of its own.
        EXPECT_EQ(&d, licence->parentWidget());
        EXPECT_TRUE(licence->isWindow());
        EXPECT_EQ(QStringLiteral("licenceWindow"), licence->objectName());
        EXPECT_EQ(QStringLiteral("Lumentrax Licence"), licence->windowTitle());
        EXPECT_EQ(QSize(800, 600), licence->size());
        EXPECT_FALSE(licence->windowIcon().isNull());
        // The licence text itself, as plain text: its "<...>" addresses stay visible.
        const QString text = formWidget<QTextBrowser>(&d, "textBrowser")->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("GNU GENERAL PUBLIC LICENSE")));
        EXPECT_TRUE(text.contains(QStringLiteral("Version 3, 29 June 2007")));
        EXPECT_TRUE(text.contains(QStringLiteral("<https://fsf.org/>")));

        licence->showMinimized();
        // Without this the check after the next press would pass even if the button restored
        // nothing.
        ASSERT_TRUE(licence->isMinimized());
        formWidget<QPushButton>(&d, "buttonLicence")->click();
        // The same pointer means that the button brought back the existing window and did not
        // create a second one.
        EXPECT_EQ(licence.data(), d.m_licenceWindow());
        EXPECT_FALSE(licence->isMinimized());

        licence->hide();
        formWidget<QPushButton>(&d, "buttonLicence")->click();
        EXPECT_EQ(licence.data(), d.m_licenceWindow());
        EXPECT_TRUE(licence->isVisible());
        // Counts the dialog's child windows, so a second one would show up even if
        // m_licenceWindow() still returned the first.
        EXPECT_EQ(1, d.findChildren<QMainWindow*>().size());
    });
    EXPECT_TRUE(licence.isNull()); // went with the dialog
}

TEST(AboutDialog, LicenceWindowOpensOverTheDialogAndCloses)
{
    // Closed by its button, by Escape and by Ctrl+W; each time the next press shows it again.
    const struct {
        const char* way;
        std::function<void(QMainWindow*, QPushButton*)> close;
    } ways[] = {
        {"button", [](QMainWindow*, QPushButton* button) { button->click(); }},
        {"Escape", [](QMainWindow* w, QPushButton*) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"Ctrl+W", [](QMainWindow* w, QPushButton*) { QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier); }},
    };
    withAbout([&](AboutDialogClass& d) {
        // Away from the screen's corner, so that the expected position depends on where the dialog
        // is.
        d.move(300, 200);
        for (const auto& way : ways) {
            SCOPED_TRACE(way.way);
            // From the second round on, this press has to show the window that the round before
            // closed.
            formWidget<QPushButton>(&d, "buttonLicence")->click();
            QMainWindow* licence = d.m_licenceWindow();
            ASSERT_NE(nullptr, licence);
            // Key events and the position are meaningful only once the window is really on the
            // screen.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(licence));
            // Shortcuts such as Escape and Ctrl+W are matched against the active window, so the
            // licence window has to be it before the keys are sent.
            QApplication::setActiveWindow(licence);
            ASSERT_TRUE(licence->isVisible());
            // Centred on the dialog as far as the screen allows (the offscreen screen is as
            // large as the window: its corner; the arithmetic has its own test).
            EXPECT_EQ(g_centredOn(licence->size(), d.frameGeometry(), d.screen()->availableGeometry()), licence->pos());
            EXPECT_EQ(QStringLiteral("Close"), formWidget<QPushButton>(&d, "buttonClose")->text());
            way.close(licence, formWidget<QPushButton>(&d, "buttonClose"));
            EXPECT_FALSE(licence->isVisible());
        }
    });
}

TEST(AboutDialog, AboutCommandShowsTheDialogAndDeletesIt)
{
    // Has to come before the window, so that the user's own settings are out of reach when the
    // window looks for its INI file.
    TempSettings settings;
    LumentraxClass w(QStringLiteral("/opt/lx"));
    invoke(w, "s_english");
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<AboutDialogClass*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, about);
        shown = true;
        EXPECT_EQ(&w, about->parentWidget());
        formWidget<QPushButton>(about, "buttonOK")->click();
    });
    // The command runs the dialog modally and returns after it was closed, so shown is decided by
    // the next line.
    formWidget<QAction>(&w, "actionAbout")->trigger();
    EXPECT_TRUE(shown);
    // No events are processed in between, so the dialog must be gone as soon as the command
    // returns; otherwise each use would leave another hidden child in the window.
    EXPECT_TRUE(w.findChildren<AboutDialogClass*>().isEmpty());
}

TEST(AboutDialog, GermanTitleAndLicenceButton)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/new/prefix1/resources/Lumentrax_de.qm")));
    // Installed before the dialog is created, because its texts are looked up while it is set up.
    QCoreApplication::installTranslator(&german);
    withAbout([](AboutDialogClass& d) {
        // The UTF-8 bytes of "Über". The letters b and e are hexadecimal digits too and would be
        // read as part of the escape before them, so they are written as escapes themselves; r is
        // none and can stand as it is.
        EXPECT_EQ(QString::fromUtf8("\xc3\x9c\x62\x65r"), d.windowTitle());
        EXPECT_EQ(QStringLiteral("Lizenz"), formWidget<QPushButton>(&d, "buttonLicence")->text());
        formWidget<QPushButton>(&d, "buttonLicence")->click();
        EXPECT_EQ(QStringLiteral("Lumentrax Lizenz"), d.m_licenceWindow()->windowTitle());
    });
    // The translator acts on the whole application, and the other tests here expect the English
    // texts.
    QCoreApplication::removeTranslator(&german);
}
