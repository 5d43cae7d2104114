#include "CommandLine.h"
#include "HandOver.h"
#include "LxResources.h"
#include "StartScreenClass.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    lxInitResources();
    const QString projectPath = lxProjectArgument(argc, argv);
    Q_UNUSED(projectPath)

    auto* start = new StartScreenClass();
    start->m_waitForStartScreen();
    start->deleteLater();

    // The exit status is always 0; the loop's own result is not passed on.
    lxHandOver(QString());
    return 0;
}
