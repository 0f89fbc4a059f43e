#include "templates/tmpl7/Tmpl7Pair.h"

#include "templates/tmpl7/Tmpl7Card.h"

#include <QDir>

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

} // namespace vq
