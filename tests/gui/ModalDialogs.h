#pragma once

// Acting on the modal dialog that a command opens: a zero-delay timer finds the active modal
// widget once the dialog's own event loop runs, as the toolkit's own dialog tests do.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Runs act(dialog) on the next modal dialog of type D. act must end the dialog (accept or
// reject); a dialog still open after 10 s is rejected and the test fails instead of hanging.
template <typename D, typename Act> void onModal(Act act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "the expected modal dialog is not open";
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
            return;
        }
        QPointer<D> open(dialog);
        QTimer::singleShot(10000, dialog, [open] {
            if (open && open->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                open->reject();
            }
        });
        act(dialog);
    });
}

// Who closes the print preview that onPreview acts on: act itself (a preview it leaves open
// fails the test), or onPreview once act has returned.
enum class PreviewClose { ByAct, AfterAct };

// Runs act on the print preview once it is open and painted. Its first page is painted while
// it opens, under a progress dialog that lets timers run, so this waits for the preview itself
// to be the active modal window before acting; whatever is open instead when it never comes is
// closed.
inline void onPreview(
    std::function<void(QPrintPreviewDialog*)> act, PreviewClose close = PreviewClose::ByAct, int triesLeft = 1000)
{
    QTimer::singleShot(10, [act, close, triesLeft] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr || !preview->isVisible()) {
            if (triesLeft > 0) {
                onPreview(act, close, triesLeft - 1);
            } else {
                ADD_FAILURE() << "the print preview did not open";
                if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    other->reject();
            }
            return;
        }
        act(preview);
        if (close == PreviewClose::AfterAct) {
            preview->reject();
        } else if (preview->isVisible()) {
            ADD_FAILURE() << "the preview was left open";
            preview->reject();
        }
    });
}
