#include "LumentraxClass.h"

#include "dialogs/ProgressDialogClass.h"
#include "dialogs/Prompter.h"
#include "update/LXUpdateClass.h"
#include "update/WebUpdateClass.h"
#include "update/rules/HandOver.h"

// The main window's side of the version check and the update: the silent check at start, its
// question, and the update dialog that arms the hand-over after the event loop.

namespace {
UpdateSource updateSourceOf(const LumentraxClass& w)
{
    UpdateSource source;
    source.server = w.m_updateServer();
    source.key = w.m_updateKey();
    return source;
}
} // namespace

void LumentraxClass::m_checkUpdate()
{
    if (!ui.actionAutoUpdate->isChecked() || versionCheck)
        return;
    // The window's child, so that a window closed before the answer takes it along.
    auto* check = new WebUpdateClass(lxProgramVersion(), updateSourceOf(*this), this);
    versionCheck = check;
    // The answer comes whenever the server sends it, from whatever event loop runs then; its
    // question and the update dialog, which may close the window, wait for the main loop.
    connect(check, &WebUpdateClass::m_webUpdateReady, this,
        [this, check](int state) { RunningJob::gate().run(check, [this, state] { s_webUpdateReady(state); }); });
}

void LumentraxClass::s_update()
{
    auto* dialog = new LXUpdateClass(this, lxProgramVersion(), m_getSettingsDir(), updateSourceOf(*this));
    if (dialog->exec() == QDialog::Accepted) {
        appVal = APPVAL_START_UPDATER;
        dialog->deleteLater();
        close();
    }
    dialog->deleteLater();
}

void LumentraxClass::s_webUpdateReady(int result)
{
    QObject* check = versionCheck;
    versionCheck = nullptr;
    if (result != 0
        && Prompter::instance().question(this, tr("Lumentrax Update"), tr("A new version is available - Start update?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes)
        s_update();
    if (check)
        check->deleteLater();
}
