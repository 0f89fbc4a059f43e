#ifndef VQ_TMPL14SETTINGS_H
#define VQ_TMPL14SETTINGS_H

#include <QColor>
#include <QFont>
#include <QString>

namespace vq {

// The values of a secret-word quiz file besides its questions.
struct Tmpl14Settings
{
    QString bgImg = QStringLiteral("bg1.png");
    QColor bgColor = QColor(255, 255, 255);
    QFont hdrFont = QFont(QFont().family(), 24);
    QColor hdrColor = QColor(0, 0, 0);
    QString hdrText;
    QFont todoFont = QFont(QFont().family(), 18);
    QColor todoColor = QColor(0, 0, 0);
    QString todoText;
    QString solLabel;
    bool onTheFly = false;
    bool showTime = true;
    bool showScore = true;
    // The wizard's file puts the header at the top edge.
    bool wizardFile = false;
};

} // namespace vq

#endif
