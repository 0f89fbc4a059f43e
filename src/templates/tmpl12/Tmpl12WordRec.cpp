#include "templates/tmpl12/Tmpl12WordRec.h"

#include <QCoreApplication>

namespace vq {

namespace {

QString wordRecTr(const char *text)
{
    return QCoreApplication::translate("Tmpl12WordRec", text);
}

} // namespace

QString tmpl12WordMissing(const Tmpl12WordRec &word, int number)
{
    QString letters = word.word;
    letters.remove(QLatin1Char('+'));
    if (letters.trimmed().isEmpty())
        return number > 0 ? wordRecTr("Slovo na řádku %1 je prázdné: zadejte slovo křížovky, nebo řádek smažte.")
                                .arg(number)
                          : wordRecTr("Slovo je prázdné: zadejte slovo křížovky.");
    // The row of the grid shows only empty cells: the clue or the picture
    // is all the pupil has to go by.
    if (word.text.trimmed().isEmpty() && word.picture.trimmed().isEmpty())
        return number > 0 ? wordRecTr("Slovo \"%2\" na řádku %1 nemá text ani obrázek: žák by nevěděl, jaké slovo "
                                      "hledá. Napište, prosím, text otázky, nebo vyberte obrázek.")
                                .arg(number)
                                .arg(letters.trimmed())
                          : wordRecTr("Slovo nemá text ani obrázek: žák by nevěděl, jaké slovo hledá. Napište, "
                                      "prosím, text otázky, nebo vyberte obrázek.");
    return QString();
}

} // namespace vq
