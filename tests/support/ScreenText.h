#ifndef VQTEST_SCREENTEXT_H
#define VQTEST_SCREENTEXT_H

#include <QRect>
#include <QString>
#include <QStringList>

namespace vqtest {

// The text reduced to small letters and digits without accents: what OCR
// reads and what a test expects are compared so, as OCR gets accents,
// case and blanks wrong more often than letters.
QString ocrPlain(const QString &text);

// What tesseract reads with its Czech data in the area of the X screen,
// enlarged by scale (small fonts read far better so). Empty, with the
// reason in problem, when the screen or the tool failed.
QString screenText(const QRect &area, int scale, QString *problem = nullptr);

// Reads the area again and again, each time at another scale, until every
// wanted text is among what was read (compared as ocrPlain) or the wait's
// deadline has passed; whether it was. read takes the last reading.
bool waitForScreenText(const QRect &area, const QStringList &wanted, QString *read);

// Where on the screen tesseract reads the word (compared as ocrPlain) in
// the area enlarged by scale, greyed-out text too; an empty rectangle when
// it is not there. read takes the words read.
QRect screenWord(const QRect &area, const QString &word, int scale, QString *read);

} // namespace vqtest

#endif
