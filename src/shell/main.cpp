#include "CommandLine.h"
#include "LumentraxClass.h"
#include "LxResources.h"
#include "model/AllocatorPolicy.h"
#include "update/rules/HandOver.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    g_fixAllocatorThreshold();
    // Sharp charts, icons and pictures on scaled screens; both take effect only when set before
    // the application object is made.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    // Ties the windows to the menu entry, for the desktop's task bar and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.ostvald.Lumentrax"));
    lxInitResources();
    const QString projectPath = lxProjectArgument(argc, argv);

    LumentraxClass window(QCoreApplication::applicationDirPath());
    if (!projectPath.isEmpty())
        window.s_openProject(projectPath);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    window.m_checkUpdate();
    app.exec();

    lxHandOver(window.m_getSettingsDir(), window.m_updateKey());
    // The exit status is always 0; the loop's own result is not passed on.
    return 0;
}
