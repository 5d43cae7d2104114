#pragma once

// Acting on the modal dialog that a command opens: a zero-delay timer finds the active modal
// widget once the dialog's own event loop runs, as the toolkit's own dialog tests do.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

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
