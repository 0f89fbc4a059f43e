#ifndef VQ_TMPL13CONFIGXML_H
#define VQ_TMPL13CONFIGXML_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace vq {

// One picture to uncover with its description.
struct Tmpl13Entry {
    QString picture;
    QString description;
};

// Everything an uncovering-picture file holds, as the writers hand it over.
struct Tmpl13Settings {
    QString bgImg;
    QColor bgColor;
    QString hdrText;
    QFont hdrFont;
    QColor hdrColor;
    QString todoText;
    QFont todoFont;
    QColor todoColor;
    QString helpText;
    QString backImg;
    QList<Tmpl13Entry> entries;
    QString partsV;
    QString partsH;
    bool numbers = true;
    bool ordered = false;
    QString soundOk;
    // The translation context of the fixed labels: the writing class's.
    const char *labelContext = "vq::Tmpl13Dialog";
};

// The name of the uncovering-picture file in its exercise folder.
QString tmpl13ConfigFileName();
// The help texts of the configurator's and the wizard's files.
QString tmpl13ConfiguratorHelpText();
QString tmpl13WizardHelpText();

// The whole file text into xml (any earlier content dropped); every text
// value escaped and inserted once, as it is. False only when the text
// could not be built.
bool tmpl13ConfigXml(const Tmpl13Settings &settings, QString &xml);

} // namespace vq

#endif
