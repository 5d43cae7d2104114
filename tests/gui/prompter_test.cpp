// The real dialog seam: its message boxes show texts from the disk as plain text, with the
// informative text beneath, and answer with the button pressed.

#include "dialogs/Prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Filled inside the timer callback while the box is open, and compared after the call that showed
// it has returned. found stays false when no message box came up; allPlain starts true, so one
// label in another format is enough to turn it false.
struct Seen {
    bool found = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString informative;
    bool allPlain = true; // every label that shows text
    QStringList labelTexts;
};

} // namespace

TEST(Prompter, BoxesShowTheirTextsAsPlainText)
{
    // Both texts would change if taken as markup: the tags would vanish and "&amp;" would shrink
    // to "&".
    const QString text = QStringLiteral("<b>Error</b> &in& file!");
    const QString informative = QStringLiteral("/home/me/<i>x</i>&amp;.gpx\nNo space left on device");
    struct Row {
        const char* name;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press;
        std::function<void()> show;
        bool hasInformative;
    };
    Prompter& p = Prompter::instance();
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    const Row rows[] = {
        {"warning", QMessageBox::Warning, QMessageBox::Ok,
            [&] { p.warning(nullptr, QStringLiteral("Lumentrax Error"), text, informative); }, true},
        {"critical", QMessageBox::Critical, QMessageBox::Ok,
            [&] { p.critical(nullptr, QStringLiteral("Lumentrax Error"), text, informative); }, true},
        {"information", QMessageBox::Information, QMessageBox::Ok,
            [&] { p.information(nullptr, QStringLiteral("Lumentrax Error"), text); }, false},
        {"question", QMessageBox::Question, QMessageBox::Yes,
            [&] {
                answer = p.question(nullptr, QStringLiteral("Lumentrax Error"), text,
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            },
            false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Seen seen;
        // Queued before row.show(), which blocks in the box's own event loop; the timer fires
        // inside that loop and finds the box as the active modal widget.
        QTimer::singleShot(0, [&seen, &row] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.found = true;
            seen.icon = box->icon();
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.informative = box->informativeText();
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // A label without text, such as one that holds just an icon, must not count
                // against allPlain with its own text format.
                if (label->text().isEmpty())
                    continue;
                seen.labelTexts << label->text();
                seen.allPlain = seen.allPlain && label->textFormat() == Qt::PlainText;
            }
            // Closes the box, which lets row.show() return. row.press has to be a button of that
            // box, as button() gives null for one it lacks.
            box->button(row.press)->click();
        });
        row.show();
        ASSERT_TRUE(seen.found) << "no box was shown";
        EXPECT_EQ(row.icon, seen.icon);
        EXPECT_EQ(QStringLiteral("Lumentrax Error"), seen.title);
        EXPECT_EQ(text, seen.text);
        EXPECT_EQ(row.hasInformative ? informative : QString(), seen.informative);
        // The box's properties alone would not prove that a text is on screen, so the labels are
        // searched too; rows without informative text must not show it.
        EXPECT_TRUE(seen.labelTexts.contains(text));
        EXPECT_EQ(row.hasInformative, seen.labelTexts.contains(informative));
        EXPECT_TRUE(seen.allPlain) << "a label takes the text as markup";
    }
    // No is passed as the last argument and answer starts as NoButton, so Yes can come only from
    // the click.
    EXPECT_EQ(QMessageBox::Yes, answer);
}

TEST(Prompter, SaveDialogAddsTheDefaultSuffixBeforeAskingToReplace)
{
    // "room" typed where room.gpx exists: the replace question names room.gpx, and the answer
    // is that file. Without a default suffix the name stays as it was typed.
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("room.gpx")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    struct Row {
        const char* suffix;
        const char* expected;
        bool asked;
    };
    // "room" with the suffix "gpx" becomes room.gpx, which exists, so the question appears;
    // without a suffix it stays "room", which is not on the disk, so nothing is asked.
    const Row rows[] = {{"gpx", "room.gpx", true}, {"", "room", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.suffix);
        QString question;
        bool typed = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!edit)
                return;
            typed = true;
            edit->setText(QStringLiteral("room"));
            // Queued before accept(), because accept() does not return while the replace question
            // is open; question stays empty when no box appears.
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question = box->text();
                    box->button(QMessageBox::Yes)->click();
                }
            });
            // accept() is protected in QFileDialog, so it is called by name as a slot; the direct
            // connection runs it at once, inside this callback.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        const QString name = Prompter::instance().saveFileName(nullptr, QStringLiteral("Save"), dir.path(),
            QStringLiteral("Lumentrax Projekt (*.gpx)"), QString::fromLatin1(row.suffix));
        ASSERT_TRUE(typed);
        EXPECT_EQ(QDir(dir.path()).filePath(QString::fromLatin1(row.expected)), name);
        EXPECT_EQ(row.asked, question.contains(QLatin1String("room.gpx"))) << qPrintable(question);
    }
}
