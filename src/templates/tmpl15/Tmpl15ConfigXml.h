#ifndef VQ_TMPL15CONFIGXML_H
#define VQ_TMPL15CONFIGXML_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QString>

namespace vq {

// Everything a number-line file holds, as the writers hand it over.
struct Tmpl15Settings {
    QString bgImg;
    QColor bgColor;
    QString todoText;
    QFont todoFont;
    QColor todoColor;
    int from = 0;
    int to = 100;
    int step = 1;
    bool intervals = true;
    // Start and end of each answer; points write the start alone.
    QList<QPair<int, int>> answers;
    // The translation context of the fixed labels: the writing class's.
    const char *labelContext = "vq::Tmpl15Dialog";
};

// The name of the number-line file in its exercise folder.
QString tmpl15ConfigFileName();

// The whole file text.
QString tmpl15ConfigXml(const Tmpl15Settings &settings);

} // namespace vq

#endif
