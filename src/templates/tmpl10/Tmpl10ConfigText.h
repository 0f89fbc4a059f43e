#ifndef VQ_TMPL10CONFIGTEXT_H
#define VQ_TMPL10CONFIGTEXT_H

#include <QColor>
#include <QFont>
#include <QString>

namespace vq {

class Tmpl10Img;
class Tmpl10Path;

// What the scene file takes besides the scene itself: the workspace, the
// heading and the task. The configurator puts the heading 10 pixels down,
// the wizard at the top.
struct Tmpl10ConfigValues
{
    QString background;
    QColor bgColor;
    QString mode;
    int headerTop = 10;
    QFont hdrFont;
    QColor hdrColor;
    QString hdrText;
    QFont todoFont;
    QColor todoColor;
    QString todoText;
};

// The whole text of "tmpl10_sample.xml". In mode "move" every path's
// start-all flag is cleared first; pictures without a file reference are
// stored into the title (folderPath: the exercise folder with its trailing
// separator).
QString tmpl10ConfigXml(const Tmpl10ConfigValues &values, Tmpl10Path *paths, Tmpl10Img *pictures,
                        const QString &folderPath);

} // namespace vq

#endif
