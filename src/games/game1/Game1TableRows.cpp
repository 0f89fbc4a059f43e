/*
 * Puts tool buttons into table cells and reads back the row stored on each as a dynamic property.
 */
#include "games/game1/Game1TableRows.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>
#include <QVariant>

namespace vq {

namespace {

const char game1RowProperty[] = "game1";

} // namespace

void placeGame1RowButton(QTableView *table, const QModelIndex &cell, int row, const QString &text,
                         const QPixmap &icon, QObject *receiver, const char *slot)
{
    auto *button = new QToolButton(table);
    if (icon.isNull())
        button->setText(text);
    else
        button->setIcon(QIcon(icon));
    button->setProperty(game1RowProperty, row);
    QObject::connect(button, SIGNAL(clicked()), receiver, slot);
    // The view takes ownership of the button and deletes a widget set earlier for the same cell.
    table->setIndexWidget(cell, button);
}

int game1ButtonRow(const QObject *button)
{
    // An unset property reads as an invalid variant, so row 0 stays distinct from no row.
    const QVariant row = button ? button->property(game1RowProperty) : QVariant();
    return row.isValid() ? row.toInt() : -1;
}

} // namespace vq
