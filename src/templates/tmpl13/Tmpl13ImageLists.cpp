/*
 * Keeps two list widgets in step, so that a row in one holds the picture's path and the same row
 * in the other its description. Adding and removing always touch both lists. A selection change in
 * either list is copied to the other, which is why removal needs to look at the picture list only.
 */
#include "templates/tmpl13/Tmpl13ImageLists.h"

#include "app/Prompts.h"
#include "util/ImageImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace vq {

Tmpl13ImageLists::Tmpl13ImageLists(QListWidget *images_, QListWidget *texts_, QPushButton *removeButton_)
    : images(images_), texts(texts_), removeButton(removeButton_)
{
}

void Tmpl13ImageLists::addImage(QWidget *parent, const QDir &exerciseDir, const QString &dialogTitle,
                                const QString &filter)
{
    const auto text = [](const char *source) { return QCoreApplication::translate("Tmpl13ImageLists", source); };
    const QString file = prompts::getOpenFileName(parent, dialogTitle + text(" k odkrývání"),
                                                     prompts::imageFileDialogPath(), filter);
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // The row stores the path returned by the import, not the one the user picked.
    const QString path = importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio);
    if (path.isEmpty()) {
        prompts::critical(nullptr, text("Chyba"),
                          text("Soubor %1 se nepodařilo zpracovat jako obrázek.").arg(QDir::toNativeSeparators(file)));
        return;
    }
    bool ok = false;
    const QString description = prompts::getText(parent, text("Popis obrázku"), text("Zadej popis obrázku:"),
                                                 QLineEdit::Normal, QString(), &ok);
    // An empty description is accepted; only a cancelled prompt leaves both lists as they were.
    if (!ok)
        return;
    images->addItem(path);
    texts->addItem(description);
}

void Tmpl13ImageLists::removeSelected()
{
    // From the end, so that the remaining rows keep their indices.
    for (int row = images->count() - 1; row >= 0; --row) {
        if (!images->item(row)->isSelected())
            continue;
        // takeItem gives the item up to the caller, so it has to be deleted here.
        delete images->takeItem(row);
        delete texts->takeItem(row);
    }
    removeButton->setEnabled(!images->selectedItems().isEmpty());
}

void Tmpl13ImageLists::mirrorSelection(QListWidget *from, QListWidget *to)
{
    // setSelected makes the other list report its own change, which leads back here; the flag ends
    // that nested call.
    if (syncingSelection)
        return;
    syncingSelection = true;
    // Stops at the shorter list, as the row counts can differ in the middle of an add or a
    // removal.
    for (int row = 0; row < from->count() && row < to->count(); ++row)
        to->item(row)->setSelected(from->item(row)->isSelected());
    syncingSelection = false;
    removeButton->setEnabled(!from->selectedItems().isEmpty());
}

} // namespace vq
