#ifndef VQ_TMPL11ANSWERDATA_H
#define VQ_TMPL11ANSWERDATA_H

#include "templates/common/FileSelectValue.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace vq {

// One answer of a quiz question, held by value in its question.
struct Tmpl11AnswerData
{
    Tmpl11AnswerData() { image.local = audio.local = video.local = true; }

    bool correct = false;
    QString text;
    FileSelectValue image;
    FileSelectValue audio;
    FileSelectValue video;
    QFont font = QFont(QStringLiteral("Arial"), 18);
    QColor color = QColor(0, 0, 0, 255);
    QColor background;   // invalid: no background
};

} // namespace vq

#endif
