#ifndef VQ_TMPL10SPRITEXML_H
#define VQ_TMPL10SPRITEXML_H

#include <QList>
#include <QString>

namespace vq {

class Tmpl10Img;
class Tmpl10Path;

// The "sprite" element of one path in the template-10 configuration file:
// its picture (empty attributes when it has none), the start-all flag, the
// speed and the points in travel order. folderPath is the exercise folder
// with its trailing separator; stored is shared by one whole write, so that
// pictures from the same file are stored once.
QString tmpl10SpriteXml(Tmpl10Path *path, const QString &folderPath, QList<Tmpl10Img *> &stored);

// "slow", "normal" or "fast".
QString tmpl10SpeedName(int speed);

} // namespace vq

#endif
