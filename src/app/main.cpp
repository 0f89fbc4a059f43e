#include "mainwindow/MainWindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Folvex"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    vq::MainWindow *window = vq::MainWindow::instance(QString());
    window->showMaximized();
    return app.exec();
}
