/*
 * Turns a typed list of item ids into a click-through stack of copies on the active page. Editing
 * the text parses the ids and gates the generate button; generating copies the items, links every
 * copy to its successor by script and raises the first. All title writes run inside one savepoint,
 * which is marked failed before it is finished when a copy is refused or fewer than two were made.
 * The scripts come after all the copies, because each script holds the id of the next copy.
 */
#include "script/CyclicItems.h"
#include "ui_CyclicItems.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "script/RandomVisible.h"
#include "titledb/FileItem.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"
#include "util/WriteFailure.h"

namespace vq {

CyclicItems::CyclicItems(MainWindow *window, QWidget *parent)
    : QDialog(parent)
    , help(QStringLiteral("pages/insgen.html#cyclicitems"))
    , window(window)
    , ui(new Ui::CyclicItems)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    // Without an open title both maxima are 0, which leaves 0, 0 as the only position.
    ui->xSpinBox->setMaximum(openTitle ? openTitle->activePageWidth() : 0);
    ui->ySpinBox->setMaximum(openTitle ? openTitle->activePageHeight() : 0);
    ui->xSpinBox->setValue(0);
    ui->ySpinBox->setValue(0);
}

CyclicItems::~CyclicItems()
{
    delete ui;
}

bool CyclicItems::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

// For nextId 57 the last line reads q.setLayer(57, 200); the copy running the script puts itself
// on layer 0 first.
QString CyclicItems::script(int nextId)
{
    return QStringLiteral("// Vygenerovano nastrojem Cyklicke zobrazeni.\n"
                          "q.setLayer(q.id(), 0);\n"
                          "q.setLayer(")
        + QString::number(nextId) + QStringLiteral(", 200);\n");
}

void CyclicItems::on_idTextEdit_textChanged()
{
    ids = idsInText(ui->idTextEdit->toPlainText());
    // This counts ids as typed, whether or not they exist, so the generate slot has to count the
    // finished copies again.
    ui->generateButton->setEnabled(ids.size() >= 2);
}

QList<int> CyclicItems::insertCopies(int x, int y, bool &skipped, QString &refusal) const
{
    QList<int> copies;
    for (int id : ids) {
        FileItem row = VarnelFile::getItem(id);
        row.visible = true;
        row.left = x;
        row.top = y;
        row.layer = 0;
        const int copy = row.id > 0 ? openTitle->insertItem(row, -1) : -1;
        // Only a refusal with a stated reason ends the loop. An id without an item, or a copy that
        // failed without a reason, just sets skipped, and the remaining ids are still tried.
        if (row.id > 0 && copy < 1 && !openTitle->lastInsertFailure().isEmpty()) {
            refusal = openTitle->lastInsertFailure();
            break;
        }
        if (copy > 0)
            copies.append(copy);
        else
            skipped = true;
    }
    return copies;
}

void CyclicItems::on_generateButton_clicked()
{
    if (!openTitle || !openTitle->database)
        return;
    const int x = ui->xSpinBox->value();
    const int y = ui->ySpinBox->value();
    bool skipped = false;
    // A cycle is made whole or not at all: a single copy left behind would
    // be an item nobody asked for.
    TitleSavepoint work(*openTitle->database, QStringLiteral("vq_cyclic_items"));
    QString refusal;
    const QList<int> copies = insertCopies(x, y, skipped, refusal);
    if (!refusal.isEmpty()) {
        work.fail(refusal);
        work.finish();
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                             sentenceWithReason(tr("Nepodařilo se vygenerovat všechny skripty."), refusal));
        return;
    }
    if (copies.size() < 2) {
        work.fail(QStringLiteral("too few items"));
        work.finish();
        prompts::warning(prompts::dialogParent(), tr("Malý počet ID"),
                            tr("Jsou vyžadovány alespoň dvě existující ID."));
        return;
    }
    // For copies 11, 12 and 13 the loop links 11 to 12 and 12 to 13. It stops before the last
    // copy, which has no successor in the list; the call after the loop closes the ring from 13 to
    // 11.
    for (int i = 0; i + 1 < copies.size(); ++i)
        openTitle->setItemScript(copies.at(i), script(copies.at(i + 1)));
    // insertCopies put every copy on layer 0, so this one starts on top of the stack.
    openTitle->setItemLayer(copies.first(), 200);
    openTitle->setItemScript(copies.last(), script(copies.first()));
    work.finish();
    if (window)
        window->refreshPageViews();
    if (skipped)
        prompts::information(prompts::dialogParent(), tr("Neexistující ID"),
                                tr("Byly zadány ID neexistujících objektů a budou ignorovány."));
    accept();
}

} // namespace vq

#include "moc_CyclicItems.cpp"
