/*
 * Marks, changes and removes places in the edited text. A button or the context menu has
 * locatePlace work out the range, link number and text under the cursor, selects that range, and
 * then slot_zadatMoznosti or slot_zrusitMoznosti replaces the selection with a link or with plain
 * content. The members set by locatePlace carry the range between these steps. They are
 * short-lived, because each cursor move or text change runs slot_changed, which sets them anew.
 */
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "ui_Tmpl2Dialog.h"

#include "app/Prompts.h"
#include "templates/tmpl2/Tmpl2GenMath.h"
#include "templates/tmpl2/Tmpl2Options.h"
#include "templates/tmpl2/Tmpl2RangeAnalysis.h"

#include <QAction>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vq {


void Tmpl2Dialog::locatePlace(int from, int to)
{
    const Tmpl2Range range = tmpl2AnalyseRange(ui->textEdit->toHtml(), from, to);
    placeStart = range.start;
    placeEnd = range.end;
    placeIndex = range.link;
    placeText = range.text;
}

// Makes the located range the editor's selection, which the insertHtml calls of the two slots then
// replace. Without it they would insert at the cursor and leave the old text in place.
void Tmpl2Dialog::selectPlaceRange()
{
    QTextCursor cursor = ui->textEdit->textCursor();
    cursor.setPosition(placeStart);
    cursor.setPosition(placeEnd, QTextCursor::KeepAnchor);
    ui->textEdit->setTextCursor(cursor);
}

void Tmpl2Dialog::slot_zadatMoznosti()
{
    const bool fillIn = ui->mode->currentIndex() == 1;
    std::unique_ptr<Tmpl2Place> fresh;
    Tmpl2Place *place = nullptr;
    int number = placeIndex;
    // No link, or a number outside the list, means a new place: with three places (0 to 2) it gets
    // number 3.
    if (placeIndex < 0 || placeIndex >= int(places.size())) {
        number = int(places.size());
        fresh = std::make_unique<Tmpl2Place>();
        if (lastPlace < 0 || lastPlace >= int(places.size())) {
            auto option = std::make_unique<Tmpl2Option>();
            option->text = tmpl2PlainText(placeText);
            option->correct = fillIn;
            fresh->push_back(std::move(option));
        } else {
            // Each option is copied into an object of its own, so editing the new place does not
            // change the one it started from.
            for (const auto &option : *places.at(size_t(lastPlace)))
                fresh->push_back(std::make_unique<Tmpl2Option>(*option));
        }
        place = fresh.get();
    } else {
        place = places.at(size_t(placeIndex)).get();
    }

    int result = QDialog::Rejected;
    {
        Tmpl2Options editor(place, this, fillIn);
        result = prompts::runOnDialogStack(&editor);
    }
    // On cancel the new place is freed here and its number stays available, since it was not yet
    // added to the list.
    if (result != QDialog::Accepted)
        return;

    QTextCursor cursor = ui->textEdit->textCursor();
    // The insertion fires slot_changed, which overwrites placeIndex. That is why the number was
    // put into a local variable beforehand.
    cursor.insertHtml(placeLink(number, *place));
    ui->textEdit->setTextCursor(cursor);
    // Text typed after the link is not part of it.
    ui->textEdit->setCurrentCharFormat(QTextCharFormat());
    lastPlace = number;
    ui->saveButton->setEnabled(true);
    ui->prevButton->setEnabled(true);
    // Appended at the end of the list, so its index equals the number already written into the
    // link.
    if (fresh)
        places.push_back(std::move(fresh));
}

void Tmpl2Dialog::on_zadatButton_clicked()
{
    const QTextCursor cursor = ui->textEdit->textCursor();
    locatePlace(qMin(cursor.anchor(), cursor.position()), qMax(cursor.anchor(), cursor.position()));
    if (placeStart >= placeEnd)
        return;
    selectPlaceRange();
    slot_zadatMoznosti();
}

// Only the link goes; the entry stays in places, because removing it would shift the numbers that
// the other links name.
void Tmpl2Dialog::slot_zrusitMoznosti()
{
    QTextCursor cursor = ui->textEdit->textCursor();
    cursor.insertHtml(placeText);
    ui->textEdit->setTextCursor(cursor);
    ui->textEdit->setCurrentCharFormat(QTextCharFormat());
}

void Tmpl2Dialog::on_zrusitButton_clicked()
{
    const QTextCursor cursor = ui->textEdit->textCursor();
    // A selection dragged backwards has its anchor behind its position, and locatePlace needs the
    // smaller one first.
    locatePlace(qMin(cursor.anchor(), cursor.position()), qMax(cursor.anchor(), cursor.position()));
    if (placeStart >= placeEnd || placeIndex < 0)
        return;
    selectPlaceRange();
    slot_zrusitMoznosti();
}

void Tmpl2Dialog::slot_changed()
{
    const QTextCursor cursor = ui->textEdit->textCursor();
    // At the end of a link the editor would carry the link on into what is
    // typed next, and link texts are not stored: the typing starts plain.
    if (!cursor.hasSelection() && cursor.charFormat().isAnchor()) {
        // charFormat() describes the character before a cursor, so a copy moved one step on shows
        // the character after it. Inside a link both have the same target and typing extends the
        // link; at its end, or before another link, they differ.
        QTextCursor next(cursor);
        const bool moved = next.movePosition(QTextCursor::NextCharacter)
                           && next.block() == cursor.block();
        if (!moved || !next.charFormat().isAnchor()
            || next.charFormat().anchorHref() != cursor.charFormat().anchorHref())
            ui->textEdit->setCurrentCharFormat(QTextCharFormat());
    }
    locatePlace(qMin(cursor.anchor(), cursor.position()), qMax(cursor.anchor(), cursor.position()));
    const bool range = placeStart < placeEnd;
    ui->zadatButton->setEnabled(range);
    ui->zrusitButton->setEnabled(range && placeIndex >= 0);
    // A typed "less than" sign is escaped in the HTML, so this text matches real links only.
    const bool linked = ui->textEdit->toHtml().contains(QLatin1String("<a"));
    ui->saveButton->setEnabled(linked);
    ui->prevButton->setEnabled(linked);
}

void Tmpl2Dialog::slot_contextMenu(const QPoint &point)
{
    const int at = ui->textEdit->cursorForPosition(point).position();
    const QTextCursor cursor = ui->textEdit->textCursor();
    int from = cursor.selectionStart();
    int to = cursor.selectionEnd();
    // A click outside the selection, or with nothing selected, is analysed by the clicked position
    // alone.
    if (at < from || at > to || from == to) {
        from = at;
        to = at;
    }
    locatePlace(from, to);
    const bool fillIn = ui->mode->currentIndex() == 1;
    QMenu *menu = new QMenu(this);
    // With no range there is nothing to change or cancel, so the menu appears only in mode 1,
    // where it still offers the generator.
    if (placeStart >= placeEnd) {
        if (!fillIn) {
            delete menu;
            return;
        }
    } else {
        selectPlaceRange();
        actCancel->setEnabled(placeIndex >= 0);
        menu->addAction(actChange);
        menu->addAction(actCancel);
    }
    if (fillIn)
        menu->addMenu(tr("Generuj"))->addAction(actMath);
    // exec() returns once the menu has closed, and the chosen action's slot runs before that.
    // Deleting the menu leaves the three actions alive, as the dialog owns them.
    menu->exec(ui->textEdit->viewport()->mapToGlobal(point));
    delete menu;
}

// Leaves lastPlace alone, so the next place marked by hand still starts from the options of the
// one last edited.
void Tmpl2Dialog::slot_generMath()
{
    Tmpl2GenMath generator(this);
    if (prompts::runOnDialogStack(&generator) != QDialog::Accepted)
        return;
    Tmpl2GenMath::insertTasks(ui->textEdit, generator.generateTasks(places));
    ui->saveButton->setEnabled(true);
    ui->prevButton->setEnabled(true);
}

} // namespace vq
