/*
 * Edits one level held in the member item, a private copy whose parts and partSounds lists run in
 * parallel by index. The model reads that copy through a pointer, while the table's buttons and
 * preview labels are widgets set over its cells, so a change to item needs both refreshRow and
 * refreshRowPreview to become visible. Typing in the text field cuts the word again and fits the
 * number of shown rows to the result; deleting, moving and sound picking change item directly. The
 * heading stays in its widgets until choice() gathers it into the returned value.
 */
#include "games/game1/Game1DialogImages.h"
#include "ui_Game1DialogImages.h"

#include "games/game1/Game1Dialog.h"
#include "games/game1/Game1DialogImagesModel.h"
#include "games/game1/Game1TableRows.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "templates/frame/UpDownArrowImages.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QMessageBox>

namespace vq {

namespace {

const int game1PreviewHeight = 50;

} // namespace

Game1DialogImages::Game1DialogImages(const Game1Choice &item_, const QDir &folder_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game1DialogImages), item(item_), folder(folder_)
{
    ui->setupUi(this);
    // The model points at the member, not at the caller's item_, so edits reach the caller only
    // through choice().
    model = new Game1DialogImagesModel(&item);
    table = ui->tableView;
    table->setModel(model);
    table->verticalHeader()->hide();
    for (int column : {0, 6, 7})
        table->setColumnWidth(column, 24);

    // The arrows must exist before the first appendTableRow, which hands them to the row buttons.
    createUpDownArrowPixmaps(upArrow, downArrow);

    for (int i = 0; i < item.parts.size(); ++i)
        appendTableRow();
    updateColumnWidths();

    if (item.type == QLatin1String("text")) {
        ui->btnNew->hide();
        // setupUi connects the field to on_text_textChanged by name. Without the blocker this
        // first setText would clear the loaded parts and their sounds and cut the word anew.
        const QSignalBlocker quiet(ui->text);
        ui->text->setText(item.text);
    } else if (item.type == QLatin1String("image")) {
        ui->text->hide();
    }
    ui->header->setText(item.header);
    if (item.headerImage)
        ui->rbImage->setChecked(true);
}

Game1DialogImages::~Game1DialogImages()
{
    // The model has no parent and is deleted by hand. The table is a child widget that outlives
    // this body, so it lets go of the model first.
    table->setModel(nullptr);
    delete model;
    delete ui;
}

bool Game1DialogImages::event(QEvent *event)
{
    return QWidget::event(event);
}

void Game1DialogImages::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    updateColumnWidths();
}

// Shares the width left by the fixed button columns and the scroll bar in ninths: 1, 1, 3, 3 and 1
// for columns 1 to 5. Column 4 also takes the remainder so no gap is left. With w = 905, d is 100
// and the columns get 100, 100, 300, 305 and 100.
void Game1DialogImages::updateColumnWidths()
{
    const int columns = model->columnCount();
    int w = table->contentsRect().width() - table->columnWidth(0);
    if (columns > 7)
        w -= table->columnWidth(6) + table->columnWidth(7);
    if (table->verticalScrollBar()->maximum() != 0)
        w -= table->verticalScrollBar()->sizeHint().width();
    const int d = w / 9;
    table->setColumnWidth(1, d);
    table->setColumnWidth(2, d);
    table->setColumnWidth(3, 3 * d);
    table->setColumnWidth(4, 3 * d + w % 9);
    table->setColumnWidth(5, d);
}

// Meaningful only inside a slot started by a row button, because sender() is null on a direct
// call. Callers check the range of the result themselves.
int Game1DialogImages::senderRow() const
{
    return game1ButtonRow(sender());
}

QPixmap Game1DialogImages::textPixmap(const QString &text)
{
    const QFont font(QStringLiteral("Sans"), 30);
    const QFontMetrics metrics(font);
    // An empty text would give a width of 0 and a null pixmap that cannot be painted on; at least
    // one pixel keeps the result non-null.
    QPixmap pixmap(qMax(1, metrics.horizontalAdvance(text)), qMax(1, metrics.height()));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addText(QPointF(0, 40), font, text);
    // The black outline is stroked first and the white text drawn over it from the same baseline,
    // so only the outer part of the stroke remains as a border.
    painter.setPen(QPen(Qt::black, 5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(QPointF(0, 40), text);
    return pixmap;
}

QPixmap Game1DialogImages::partPicture(int row) const
{
    if (row < 0 || row >= item.parts.size())
        return QPixmap();
    // The path comes from the file: it is read only inside the title (or,
    // outside any title, inside the exercise folder).
    const QString exercise = folder.absolutePath();
    const QString title = titlecontext::docFolder().isEmpty() ? QString() : QDir(titlecontext::docFolder()).absolutePath();
    // The slash keeps a sibling such as /t2/ex from counting as inside /t. With title /t and
    // exercise /t/ex, a part ../pics/a.png becomes /t/pics/a.png and goes to resolveInside as
    // pics/a.png relative to /t.
    const QString base = !title.isEmpty() && exercise.startsWith(title + QLatin1Char('/')) ? title : exercise;
    const QString wanted = QDir::cleanPath(folder.absoluteFilePath(item.parts.at(row)));
    const QString path = resolveInside(base, QDir(base).relativeFilePath(wanted));
    if (path.isEmpty())
        return QPixmap();
    const QImage image(path);
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image.scaledToHeight(game1PreviewHeight, Qt::SmoothTransformation));
}

// Fills the next row from item.parts, so the part has to be in the list before the call. Slots are
// passed as strings, which means a renamed slot is not caught at compile time.
void Game1DialogImages::appendTableRow()
{
    const int r = showNextGame1Row(model, table);
    const auto place = [this, r](int column, const QString &text, const QPixmap &icon, const char *slot) {
        placeGame1RowButton(table, model->index(r, column), r, text, icon, this, slot);
    };
    place(0, QString(QChar(0x00D7)), QPixmap(), SLOT(rowDelete()));
    if (item.type == QLatin1String("text")) {
        const QPixmap preview = textPixmap(item.parts.value(r));
        auto *label = new QLabel(table);
        label->setPixmap(preview);
        table->setIndexWidget(model->index(r, 2), label);
        table->setRowHeight(r, preview.height() + 1);
    } else {
        const QPixmap picture = partPicture(r);
        if (!picture.isNull()) {
            auto *label = new QLabel(table);
            label->setPixmap(picture);
            table->setIndexWidget(model->index(r, 2), label);
            table->setRowHeight(r, picture.height() + 1);
        } else {
            // A row shown again after being hidden can still carry the label of an earlier
            // picture; a null widget removes it.
            table->setIndexWidget(model->index(r, 2), nullptr);
        }
        place(6, QString(), upArrow, SLOT(rowUp()));
        place(7, QString(), downArrow, SLOT(rowDw()));
    }
    place(5, tr("Zvuk"), QPixmap(), SLOT(rowSound()));
}

void Game1DialogImages::refreshRowPreview(int r)
{
    // A row needs both a part and a table row behind it, since the label is attached to an
    // existing cell.
    if (r < 0 || r >= item.parts.size() || r >= model->allocatedRows)
        return;
    const QModelIndex cell = model->index(r, 2);
    const QPixmap preview = item.type == QLatin1String("text") ? textPixmap(item.parts.at(r)) : partPicture(r);
    if (preview.isNull())
        return; // a picture that does not load keeps what the row shows
    auto *label = qobject_cast<QLabel *>(table->indexWidget(cell));
    if (!label) {
        // The picture did not load when the row was made.
        label = new QLabel(table);
        table->setIndexWidget(cell, label);
    }
    label->setPixmap(preview);
    table->setRowHeight(r, preview.height() + 1);
}

// Cuts the word into parts again, then hides surplus rows from the end or shows more. Going from 5
// parts to 3 hides rows 4 and 3 and refreshes rows 0 to 2.
void Game1DialogImages::on_text_textChanged(const QString &text)
{
    const int before = model->shownRows;
    item.text = text;
    item.parts.clear();
    item.partSounds.clear();
    Game1Dialog::splitChoiceText(item);
    while (model->shownRows > item.parts.size()) {
        --model->shownRows;
        table->hideRow(model->shownRows);
    }
    while (model->shownRows < item.parts.size())
        appendTableRow();
    // Rows added just above already have fresh previews, so only those shown both before and after
    // are redrawn.
    const int kept = qMin(before, model->shownRows);
    for (int r = 0; r < kept; ++r) {
        model->refreshRow(r);
        refreshRowPreview(r);
    }
}

void Game1DialogImages::rowDelete()
{
    const int r = senderRow();
    if (r < 0 || r >= model->shownRows || r >= item.parts.size())
        return;
    if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The last row is hidden, not row r, and the later parts move up by one. Deleting row 1 of 4
    // hides row 3 and redraws rows 1 and 2.
    --model->shownRows;
    table->hideRow(model->shownRows);
    item.parts.removeAt(r);
    if (r < item.partSounds.size())
        item.partSounds.removeAt(r);
    if (item.type == QLatin1String("text")) {
        if (!item.text.contains(QLatin1Char('-'))) {
            // Letter by letter: the word loses the letter and is cut again.
            QString shorter = item.text;
            shorter.remove(r, 1);
            // This setText runs on_text_textChanged at once, which rebuilds the parts and the row
            // count before the loop below reads shownRows.
            ui->text->setText(shorter);
        } else {
            // Syllables: the word is joined again from the remaining parts,
            // which keep their sounds.
            item.text = Game1Dialog::joinChoiceParts(item).text;
            // Blocked because the slot would clear partSounds.
            const QSignalBlocker quiet(ui->text);
            ui->text->setText(item.text);
        }
    }
    for (int row = r; row < model->shownRows; ++row) {
        model->refreshRow(row);
        refreshRowPreview(row);
    }
}

void Game1DialogImages::rowUp()
{
    const int r = senderRow();
    // The first row has nothing above it to swap with.
    if (r < 1 || r >= item.parts.size())
        return;
    // The sound travels with its picture, so both lists are swapped alike. The preview is a label
    // outside the model, hence two kinds of refresh for each row.
    item.parts.swapItemsAt(r, r - 1);
    item.partSounds.swapItemsAt(r, r - 1);
    model->refreshRow(r);
    model->refreshRow(r - 1);
    refreshRowPreview(r);
    refreshRowPreview(r - 1);
}

void Game1DialogImages::rowDw()
{
    const int r = senderRow();
    // The last part has no successor, and an empty list gives a bound of -1 that stops here too.
    if (r < 0 || r >= item.parts.size() - 1)
        return;
    item.parts.swapItemsAt(r, r + 1);
    item.partSounds.swapItemsAt(r, r + 1);
    model->refreshRow(r);
    model->refreshRow(r + 1);
    refreshRowPreview(r);
    refreshRowPreview(r + 1);
}

void Game1DialogImages::rowSound()
{
    const int r = senderRow();
    if (r < 0 || r >= model->shownRows || r >= item.partSounds.size())
        return;
    const QString sound = pickSound();
    // Empty after a cancelled dialog or an import that returned no path; the old sound stays.
    if (sound.isEmpty())
        return;
    item.partSounds[r] = sound;
    model->refreshRow(r);
}

QString Game1DialogImages::pickSound()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol zvukový soubor"),
                                                     prompts::audioFileDialogPath(),
                                                  tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    if (file.isEmpty())
        return QString();
    // The accessor's result is assigned to, so the next dialog opens in the folder used last.
    prompts::audioFileDialogPath() = QFileInfo(file).absolutePath();
    return importUserFile(file, folder, QStringLiteral("audio"));
}

QStringList Game1DialogImages::pickImages()
{
    const QStringList files = prompts::getOpenFileNames(this, tr("Zvol obrázky"), prompts::imageFileDialogPath(),
                                                        tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    QStringList paths;
    if (files.isEmpty())
        return paths;
    prompts::imageFileDialogPath() = QFileInfo(files.first()).absolutePath();
    for (const QString &file : files) {
        // Files that Qt cannot read as images are skipped silently. An import may still yield an
        // empty path, which both callers filter out.
        if (!QImageReader(file).canRead())
            continue;
        paths.append(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
    }
    return paths;
}

void Game1DialogImages::appendImages(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (path.isEmpty())
            continue;
        item.parts.append(path);
        // Each picture gets an empty sound so that the two lists keep equal indexes.
        item.partSounds.append(QString());
        appendTableRow();
    }
}

void Game1DialogImages::on_btnNew_clicked()
{
    const QStringList paths = pickImages();
    if (!paths.isEmpty())
        appendImages(paths);
}

void Game1DialogImages::on_btnHeaderAdd_clicked()
{
    QStringList paths = pickImages();
    paths.removeAll(QString());
    if (paths.isEmpty())
        return;
    // Replaces the whole heading. Several pictures are joined into one string, for example
    // a.png//b.png.
    ui->header->setText(paths.join(QStringLiteral("//")));
    ui->rbImage->setChecked(true);
}

void Game1DialogImages::on_btnHeaderReset_clicked()
{
    ui->header->clear();
    ui->rbText->setChecked(true);
}

// Text, parts and sounds are already current in item; only the heading and its kind are still read
// from the widgets, so the dialog must be alive when this is called.
Game1Choice Game1DialogImages::choice() const
{
    Game1Choice result = item;
    result.header = ui->header->text();
    result.headerImage = ui->rbImage->isChecked();
    return result;
}

void Game1DialogImages::on_btnOk_clicked()
{
    accept();
}

void Game1DialogImages::on_btnCancel_clicked()
{
    reject();
}

} // namespace vq

#include "moc_Game1DialogImages.cpp"
