/*
 * Reads a class text in one pass from left to right, sorting it into single letters and two-letter
 * groups, both folded to lower case and kept without duplicates.
 */
#include "extras/wordlist/ShowWordsListLetterClass.h"

#include <QCoreApplication>

namespace vq {

QString ShowWordsListLetterClass::parse(QString text, ShowWordsListLetterClass &letterClass)
{
    letterClass.letters.clear();
    letterClass.pairs.clear();
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : qAsConst(text)) {
        if (!c.isSpace())
            compact.append(c);
    }
    // With whitespace gone, "( c h )" has the same positions as "(ch)"; the error texts quote this
    // compacted form.
    text = compact;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('(')) {
            const ushort letter = lower(c.unicode());
            if (!letterClass.letters.contains(letter))
                letterClass.letters.append(letter);
            ++i;
            continue;
        }
        const int close = text.indexOf(QLatin1Char(')'), i + 1);
        if (close < 0)
            return QCoreApplication::translate("QObject", "V \"%1\" je neuzavřená závorka.").arg(text);
        // The two letters sit at i + 1 and i + 2, so the closing bracket must be at i + 3: "(ch)"
        // at 0 closes at 3, while "(c)" closes at 2 and is refused.
        if (close != i + 3)
            return QCoreApplication::translate("QObject",
                "V \"%1\" je závorka obsahující jiný počet znaků než dva.").arg(text);
        const quint32 group = pair(lower(text.at(i + 1).unicode()), lower(text.at(i + 2).unicode()));
        if (!letterClass.pairs.contains(group))
            letterClass.pairs.append(group);
        i = close + 1;
    }
    return QString();
}

} // namespace vq
