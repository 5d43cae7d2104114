// The real dialog seam: its message boxes show texts from the disk as plain text, with the
// informative text beneath, and answer with the button pressed.

#include "dialogs/Prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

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
                if (label->text().isEmpty())
                    continue;
                seen.labelTexts << label->text();
                seen.allPlain = seen.allPlain && label->textFormat() == Qt::PlainText;
            }
            box->button(row.press)->click();
        });
        row.show();
        ASSERT_TRUE(seen.found) << "no box was shown";
        EXPECT_EQ(row.icon, seen.icon);
        EXPECT_EQ(QStringLiteral("Lumentrax Error"), seen.title);
        EXPECT_EQ(text, seen.text);
        EXPECT_EQ(row.hasInformative ? informative : QString(), seen.informative);
        EXPECT_TRUE(seen.labelTexts.contains(text));
        EXPECT_EQ(row.hasInformative, seen.labelTexts.contains(informative));
        EXPECT_TRUE(seen.allPlain) << "a label takes the text as markup";
    }
    EXPECT_EQ(QMessageBox::Yes, answer);
}

namespace {

// The question the dialog asks about replacing a file, answered Yes; empty when none came.
QString answerReplaceQuestion()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr)
        return QString();
    const QString text = box->text();
    box->button(QMessageBox::Yes)->click();
    return text;
}

} // namespace

// A name typed without a suffix gets the default suffix before the dialog asks whether to
// replace a file, so the question is about the file that is then written.
TEST(Prompter, SaveDialogAddsTheDefaultSuffixBeforeItAsks)
{
    QTemporaryDir dir;
    QFile older(dir.filePath(QStringLiteral("report.pdf")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.close();
    QString question;
    QTimer::singleShot(0, [&question] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nullptr, name);
        name->setText(QStringLiteral("report"));
        QTimer::singleShot(0, [&question] { question = answerReplaceQuestion(); });
        QTimer::singleShot(5000, dialog, [dialog] { dialog->reject(); });
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen = Prompter::instance().saveFileName(
        nullptr, QStringLiteral("Export PDF"), dir.path(), QStringLiteral("PDF File (*.pdf)"), QStringLiteral("pdf"));
    EXPECT_EQ(dir.filePath(QStringLiteral("report.pdf")), chosen);
    EXPECT_TRUE(question.contains(QLatin1String("report.pdf"))) << qPrintable(question);
}
