#include "LxResources.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    lxInitResources();
    return 0;
}
