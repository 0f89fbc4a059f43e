#ifndef VQ_TMPL12CONFIGXML_H
#define VQ_TMPL12CONFIGXML_H

#include "templates/tmpl12/Tmpl12Settings.h"
#include "templates/tmpl12/Tmpl12WordRec.h"

#include <QFont>
#include <QList>
#include <QString>

namespace vq {

// The name of the crossword file in its exercise folder.
QString tmpl12ConfigFileName();

// The hint line of a file without one.
QString tmpl12DefaultHintXml();

// The hint elements with the font family and point size of the hint font
// in place of theirs (added where they have none).
QString tmpl12HintWithFont(const QString &hintXml, const QFont &hintFont);

// The letters of a word as the grid shows them: plus signs dropped, CH one
// letter.
QStringList tmpl12WordLetters(const QString &word);

// The word as held once the configurator touched it: capitals, trimmed,
// every CH pre-filled exactly once.
QString tmpl12NormalizedWord(const QString &word);

// The whole text of a crossword file into xml; false when it cannot be
// built (xml is then incomplete and must not be written).
bool tmpl12ConfigXml(const Tmpl12Settings &settings, const QList<Tmpl12WordRec *> &words, QString &xml);

} // namespace vq

#endif
