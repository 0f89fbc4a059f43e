#ifndef VQ_TMPL11QUESTIONDATA_H
#define VQ_TMPL11QUESTIONDATA_H

#include "templates/common/FileSelectValue.h"
#include "templates/tmpl11/Tmpl11AnswerData.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace vq {

// One quiz question with its answers; the quiz owns its questions.
struct Tmpl11QuestionData
{
    Tmpl11QuestionData() { image.local = image2.local = audio.local = video.local = true; }

    QList<Tmpl11AnswerData> answers;
    bool multiple = false;
    bool questionVertical = false;
    bool answersVertical = false;
    int points = 1;
    int category = -1;   // index into the quiz's categories, -1 for none
    QString text;
    FileSelectValue image;
    FileSelectValue image2;
    FileSelectValue audio;
    FileSelectValue video;
    QFont font = QFont(QStringLiteral("Arial"), 18);
    QColor color = QColor(0, 0, 0, 255);
};

} // namespace vq

#endif
