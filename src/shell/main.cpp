#include "CommandLine.h"
#include "HandOver.h"
#include "LumentraxClass.h"
#include "LxResources.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    lxInitResources();
    const QString projectPath = lxProjectArgument(argc, argv);

    LumentraxClass window(QCoreApplication::applicationDirPath());
    if (!projectPath.isEmpty())
        window.s_openProject(projectPath);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    window.m_checkUpdate();
    app.exec();

    lxHandOver(window.m_getSettingsDir(), window.updateKey);
    // The exit status is always 0; the loop's own result is not passed on.
    return 0;
}
