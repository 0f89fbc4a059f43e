#ifndef VQ_TMPL12SETTINGS_H
#define VQ_TMPL12SETTINGS_H

#include <QColor>
#include <QFont>
#include <QString>

namespace vq {

// The values of a crossword file besides its words.
struct Tmpl12Settings
{
    QString bgImg = QStringLiteral("bg1.png");
    QColor bgColor = QColor(255, 255, 255);
    // The application's default family.
    QFont hdrFont = QFont(QFont().family(), 24);
    QColor hdrColor = QColor(0, 0, 0);
    QString hdrText;
    QFont todoFont = QFont(QFont().family(), 18);
    QColor todoColor = QColor(0, 0, 0);
    QString todoText;
    // Every hint element of the file, carried from file to file.
    QString hintXml = QStringLiteral(
        "<hint left=\"10\" top=\"100\" width=\"760\" height=\"90\" size=\"20\" color=\"#000000\" font=\"arial\" />");
    QFont hintFont = QFont(QStringLiteral("Arial"), 20);
    // Index of the hint delay entry "1" to "5".
    int hintDelayIndex = 2;
    QString soundSrcOk;
    QString soundSrcErr;
    // The wizard's file: the header at the top edge and the hint line as it
    // stands, without the hint font.
    bool wizardFile = false;
};

} // namespace vq

#endif
