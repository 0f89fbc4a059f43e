#include "net/WsHelpers.h"

#include "mainwindow/MainWindow.h"

namespace vq {

QString clientVersionString()
{
    return QString::fromLatin1(MainWindow::buildText) + QStringLiteral("#linux");
}

void splitCommentHeader(int &number, QString &label, QString &rest, const QString &text)
{
    if (text.startsWith(QLatin1String("<!-- "))) {
        const int close = text.indexOf(QLatin1String(" -->"), 5);
        const int colon = text.indexOf(QLatin1Char(':'), 5);
        if (close >= 0 && colon >= 0 && colon < close) {
            bool ok = false;
            number = text.mid(5, colon - 5).toInt(&ok);
            if (!ok || number < -1)
                number = 0;
            label = text.mid(colon + 1, close - colon - 1);
            rest = text.mid(close + 4);
            return;
        }
    }
    number = 0;
    label = QString();
    rest = text;
}

} // namespace vq
