#ifndef VQ_TMPL11SETTINGS_H
#define VQ_TMPL11SETTINGS_H

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QString>

namespace vq {

// The quiz-wide settings of a quiz file, as the configurator shows them and
// the wizard collects them; defaults are those of a new quiz.
struct Tmpl11Settings
{
    Tmpl11Settings()
    {
        hdrFont = QApplication::font();
        hdrFont.setPointSize(24);
        todoFont = QApplication::font();
        todoFont.setPointSize(18);
    }

    bool template24 = false;
    // The configurator writes the layouts, the answer backgrounds and the
    // settings of template 24; the wizard writes the plainer form.
    bool configurator = true;

    QString background = QStringLiteral("bg1.png");
    QColor bgColor = QColor(255, 255, 255);
    QString hdrText;
    QFont hdrFont;
    QColor hdrColor = QColor(0, 0, 0);
    QString todoText;
    QFont todoFont;
    QColor todoColor = QColor(0, 0, 0);
    bool twoPlayers = false;
    bool titlePage = false;
    QString cardBg;
    QColor cardTextColor = QColor(0, 0, 0, 255);
    QString modeEs5 = QStringLiteral("1");
    bool randomQuestions = false;
    bool randomAnswers = false;
    bool allot = false;
    QString allotCount;   // written when allot is on
    int readCount = 0;    // the "count" a file holds, 0 when none
    bool numerate = true;
    bool symbols = true;
    bool timer = true;
    bool score = true;
    bool pointsEval = false;
    bool textEval = false;
};

} // namespace vq

#endif
