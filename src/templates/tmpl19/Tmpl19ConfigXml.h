#ifndef VQ_TMPL19CONFIGXML_H
#define VQ_TMPL19CONFIGXML_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace vq {

struct Tmpl19Question;

// What the hangman configuration file is written from: the configurator's
// form or the wizard's pages. Texts are as typed; the writer escapes them.
struct Tmpl19ConfigValues
{
    QString background;
    QColor backgroundColor;
    QFont headerFont;
    QColor headerColor;
    QString headerText;
    // The header's distance from the top: the configurator places it at 10,
    // the wizard at 0.
    int headerTop = 10;
    QFont todoFont;
    QColor todoColor;
    QString todoText;
    QList<Tmpl19Question *> questions;
    bool timerShown = true;
    bool counterShown = true;
    QString counterPicture;
    // The translated texts of the counter's label, the give-up button and
    // the final message.
    QString scoreLabel;
    QString giveUpText;
    QString finalText;
};

// The whole hangman configuration file "tmpl19_sample.xml".
QString tmpl19ConfigXml(const Tmpl19ConfigValues &values);

} // namespace vq

#endif
