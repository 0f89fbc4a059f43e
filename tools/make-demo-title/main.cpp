// make-demo-title PATH.vq
//
// Writes a small demo title (seven pages of shapes, pictures, text, video and
// a sorting exercise) into PATH, with its media folders beside it. A file
// already at PATH is left alone. Exit code 0 when the title was written, 1 when it could not be,
// 2 for a wrong command line.
#include "DemoTitle.h"

#include "app/ModalSeam.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    // The tool shows no window: it needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nor does it play a sound: the player of the video page, made for its
    // preview, must not look for a sound server (whose refusal reads like a
    // failed network connection).
    if (!qEnvironmentVariableIsSet("QT_GSTREAMER_PLAYBIN_AUDIOSINK"))
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Folvex"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));

    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        err << "usage: make-demo-title PATH.vq\n";
        return 2;
    }

    // Nobody is there to answer a message box: its text goes to stderr and
    // the box counts as answered with its most cautious button.
    vq::ModalSeam::setHandler([&err](vq::ModalSeam::Request &request) {
        err << request.title << ": " << request.text << "\n";
        err.flush();
        if (request.buttons & QMessageBox::Cancel)
            return int(QMessageBox::Cancel);
        if (request.buttons & QMessageBox::No)
            return int(QMessageBox::No);
        return int(QMessageBox::Ok);
    });

    QString error;
    const bool ok = demotitle::makeDemoTitle(args.at(1), error);
    vq::ModalSeam::clearHandler();
    if (!ok) {
        err << "make-demo-title: " << error << "\n";
        return 1;
    }
    return 0;
}
