#include "templates/tmpl7/Tmpl7Pair.h"

#include "app/Prompts.h"
#include "templates/tmpl7/Tmpl7Card.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

namespace vq {

Tmpl7Pair::Tmpl7Pair(const QString &folderPath, Tmpl7Pair *next, QWidget *parent)
    : first(new Tmpl7Card(QDir(folderPath), parent)), second(new Tmpl7Card(QDir(folderPath), parent)),
      next(next)
{
}

Tmpl7Pair::~Tmpl7Pair()
{
    delete first;
    delete second;
}

Tmpl7Pair *Tmpl7Pair::at(Tmpl7Pair *head, int row)
{
    if (row < 0)
        return nullptr;
    Tmpl7Pair *pair = head;
    for (int i = 0; pair && i < row; ++i)
        pair = pair->next;
    return pair;
}

Tmpl7Card *Tmpl7Pair::cardAt(Tmpl7Pair *head, int row, int column)
{
    Tmpl7Pair *pair = at(head, row);
    if (!pair || (column != 0 && column != 1))
        return nullptr;
    return column == 0 ? pair->first : pair->second;
}

void Tmpl7Pair::remove(Tmpl7Pair *&head, int row)
{
    Tmpl7Pair *pair = at(head, row);
    if (!pair)
        return;
    if (pair == head)
        head = pair->next;
    else
        at(head, row - 1)->next = pair->next;
    delete pair;
}

namespace {

// A card the pupil tells from the others: its text ("#" only breaks its
// lines), picture or sound, or a background of its own.
bool tmpl7CardShowsSomething(const Tmpl7Card *card)
{
    QString text = card->text;
    text.remove(QLatin1Char('#'));
    return !text.trimmed().isEmpty() || !card->picture.isEmpty() || !card->sound.isEmpty()
           || (card->bgColor.isValid() && card->bgColor != QColor(Qt::white));
}

} // namespace

QString Tmpl7Pair::missingContent(const Tmpl7Pair *head, int *row)
{
    *row = -1;
    if (!head)
        return QCoreApplication::translate("Tmpl7Pair",
                                           "Pexeso nemá žádný pár karet: přidejte pár tlačítkem \"Přidat pár\".");
    int number = 0;
    for (const Tmpl7Pair *pair = head; pair; pair = pair->next, ++number) {
        if (!tmpl7CardShowsSomething(pair->first) || !tmpl7CardShowsSomething(pair->second)) {
            *row = number;
            return QCoreApplication::translate("Tmpl7Pair",
                                               "V páru %1 je prázdná karta: žák by ji od ostatních nerozeznal. "
                                               "Zadejte jí, prosím, dvojklikem text, obrázek, zvuk nebo barvu "
                                               "pozadí.")
                .arg(number + 1);
        }
    }
    return QString();
}

bool Tmpl7Pair::confirmRemoval(QWidget *parent)
{
    return prompts::warning(parent, QCoreApplication::translate("Tmpl7Pair", "Odebrání páru"),
                            QCoreApplication::translate("Tmpl7Pair", "Opravdu odebrat?"),
                            QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace vq
