#ifndef VQ_WSHELPERS_H
#define VQ_WSHELPERS_H

#include <QString>

namespace vq {

// The client build text sent with log-ins and news requests: the build
// followed by "#linux".
QString clientVersionString();

// Splits a leading "<!-- number:label -->" header off a text. Without such a
// header number is 0, label a null text and rest the whole text; a number
// part that is no number or below -1 reads as 0.
void splitCommentHeader(int &number, QString &label, QString &rest, const QString &text);

} // namespace vq

#endif
