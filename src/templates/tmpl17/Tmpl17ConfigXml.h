#ifndef VQ_TMPL17CONFIGXML_H
#define VQ_TMPL17CONFIGXML_H

#include <QColor>
#include <QFont>
#include <QMap>
#include <QString>

namespace vq {

class Tmpl17Model;

// Everything an animated fill-in file holds, as the configurator and the
// wizard hand it over.
struct Tmpl17Settings {
    QString bgImg;
    QString hdrText;
    QFont hdrFont;
    QColor hdrColor;
    QString todoText;
    QFont todoFont;
    QColor todoColor;
    QFont questionFont;
    bool shuffle = false;
    // The content of "question" (tmpl17QuestionXml).
    QString questionXml;
    QString choicesAreaBg;
    // The header's top: the configurator writes 10, the wizard 0.
    int headerTop = 10;
    // The translation context of the counter label: the writing class's.
    const char *labelContext = "vq::Tmpl17Dialog";
};

// The name of the file in its exercise folder.
QString tmpl17ConfigFileName();

// The content of "question" from the question editor's HTML, in which every
// gap is a link to its number: the text plain and escaped, the typed tags
// of bold, italic, underline, sub- and superscript in square brackets, each
// gap link replaced by its model's "choices" element (a link without a
// model writes nothing), then the comment of the line breaks and a line feed.
QString tmpl17QuestionXml(const QString &editorHtml, const QMap<int, Tmpl17Model *> &gapModels);

// The whole file text.
QString tmpl17ConfigXml(const Tmpl17Settings &settings);

} // namespace vq

#endif
