/*
 * Runs the form on which the levels, speeds, sounds and looks of the caterpillar game are set. The
 * list of choices is the shared state: the table model holds a pointer to it, row n of the table
 * stands for choice n, and the slots that change the list bring the affected rows up to date. The
 * other settings live in the form's widgets or, for colours and fonts, in members. Saving first
 * checks that the levels can be played, then writes the file, and closes the dialog only when the
 * writing succeeded.
 */
#include "games/game1/Game1Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game1Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game1/Game1DialogImages.h"
#include "games/game1/Game1DialogModel.h"
#include "games/game1/Game1DialogSpeedPreview.h"
#include "games/game1/Game1DialogText.h"
#include "games/game1/Game1TableRows.h"
#include "app/Prompts.h"
#include "templates/frame/UpDownArrowImages.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

namespace vq {

namespace {

const char game1ImageFilter[] = "Obrázky (*.png *.PNG *.jpg *.JPG)";
const char game1SoundFilter[] = "Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)";

QString game1Swatch(const QColor &color)
{
    // name() gives #RRGGBB without alpha, so a half-transparent colour still gets an opaque
    // swatch.
    return QStringLiteral("background: ") + color.name();
}

bool game1LoadsAsImage(const QString &file)
{
    // canRead asks whether an image format handler recognises the data; the name filter of the
    // file box alone would let a renamed file of another kind through.
    QImageReader reader(file);
    return reader.canRead();
}

} // namespace

Game1Dialog::Game1Dialog(const QDir &folder_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game1Dialog), help(QStringLiteral("pages/insgame1cfg.html"))
{
    // setupUi also connects the slots named after the pattern on_widget_signal. Renaming a widget
    // or such a slot cuts the link without a build error.
    ui->setupUi(this);
    // The header dialog has to exist before loadConfig runs, because readXml hands the
    // header-widget element over to it.
    header = new GameHeaderDialog(folder_, this);
    folder = folder_;
    configPath = folder.filePath(QStringLiteral("game1_config.xml"));
    version = 0;

    // The model gets the address of the member list, so the list must outlive the model; the
    // destructor deletes the model while the members still exist.
    model = new Game1DialogModel(&choices);
    gameFont = QFont(QStringLiteral("Sans"));
    table = ui->tableView;
    table->setModel(model);
    table->verticalHeader()->hide();
    // The button columns are narrower than the style's least section, which
    // grows with the font.
    table->horizontalHeader()->setMinimumSectionSize(0);
    for (int column : {0, 7, 8})
        table->setColumnWidth(column, 24);

    // The pixmaps are made before any row exists, since appendTableRow puts them on the up and
    // down buttons.
    createUpDownArrowPixmaps(upArrow, downArrow);

    backgroundColor = QColor(Qt::white);
    headerColor = QColor(QStringLiteral("#FF000000"));
    headerBackgroundColor = QColor(QStringLiteral("#FFFFFFFF"));
    headerFont = QFont(QStringLiteral("Arial"), 45);
    fontColor = QColor(Qt::white);

    customPreview = new Game1DialogSpeedPreview;
    speed1Preview = new Game1DialogSpeedPreview;
    speed2Preview = new Game1DialogSpeedPreview;
    speed3Preview = new Game1DialogSpeedPreview;
    // The spin boxes already hold their starting values after setupUi, so the previews copy them
    // here; later changes arrive through the valueChanged slots.
    speed1Preview->setInterval(ui->sbSpeed1->value());
    speed2Preview->setInterval(ui->sbSpeed2->value());
    speed3Preview->setInterval(ui->sbSpeed3->value());
    // Adding a widget to a layout gives it to the widget that owns the layout, which is why the
    // destructor does not delete the previews.
    ui->hlCustomSpeed->addWidget(customPreview);
    ui->glSpeeds->addWidget(speed1Preview, 1, 1);
    ui->glSpeeds->addWidget(speed2Preview, 2, 1);
    ui->glSpeeds->addWidget(speed3Preview, 3, 1);

    ui->gbCustomSpeed->hide();
}

Game1Dialog::~Game1Dialog()
{
    // The table is a child widget and is destroyed later, by the base class, so it is parted from
    // the model before the model goes. Deleting ui frees just the struct of pointers, not the
    // widgets.
    table->setModel(nullptr);
    delete model;
    delete ui;
}

Game1DialogSpeedPreview *Game1Dialog::speedPreview(int speed) const
{
    switch (speed) {
    case 1:
        return speed1Preview;
    case 2:
        return speed2Preview;
    case 3:
        return speed3Preview;
    // Any number other than 1 to 3 stands for the custom speed.
    default:
        return customPreview;
    }
}

void Game1Dialog::setGridSize(int width, int height)
{
    // A spin box clamps setValue to its own range, so the grid can differ from the size asked for.
    ui->sbGridWidth->setValue(width);
    ui->sbGridHeight->setValue(height);
}

bool Game1Dialog::event(QEvent *event)
{
    // The help object sees the event first, but its result is not used, so QDialog handles the
    // event as usual.
    help.helpEvent(event);
    return QDialog::event(event);
}

void Game1Dialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    updateColumnWidths();
}

int Game1Dialog::neededWidth(int column) const
{
    QHeaderView *head = table->horizontalHeader();
    // A column without a title is measured by its cells alone; otherwise the empty heading's own
    // margins would widen it.
    const bool titled = !model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty();
    // The view's own measure of the shown rows' texts and buttons.
    const QAbstractItemView *view = table;
    // The call goes through the base class because QTableView declares sizeHintForColumn
    // protected.
    return qMax(titled ? head->sectionSizeHint(column) : 0, view->sizeHintForColumn(column));
}

void Game1Dialog::updateColumnWidths()
{
    // This is the room for columns 1 to 6; the delete column and the two arrow columns keep their
    // fixed width.
    int w = table->contentsRect().width() - table->columnWidth(0) - table->columnWidth(7) - table->columnWidth(8);
    // A maximum other than 0 means the rows do not all fit, so the scroll bar takes its width from
    // the columns.
    if (table->verticalScrollBar()->maximum() != 0)
        w -= table->verticalScrollBar()->sizeHint().width();
    // Every column as wide as its heading and texts need; what is left over
    // goes to the ID, type, source, sound and the two buttons as 1:2:3:3:1:1.
    static constexpr int shares[] = {0, 1, 2, 3, 3, 1, 1};
    int needs[7] = {};
    int needed = 0;
    for (int c = 1; c <= 6; ++c) {
        needs[c] = neededWidth(c);
        needed += needs[c];
    }
    // The shares add up to 11. With 50 pixels to spare d is 4 and 6 are left over: the columns
    // gain 4, 8, 12, 12, 4 and 4, and the source column also takes the 6, so the full 50 are used.
    const int spare = qMax(0, w - needed);
    const int d = spare / 11;
    for (int c = 1; c <= 6; ++c)
        table->setColumnWidth(c, needs[c] + shares[c] * d + (c == 3 ? spare % 11 : 0));
    // A dialog too narrow for its table grows, as far as the screen allows.
    if (w < needed && table->isVisible()) {
        // A dialog 600 wide whose columns need 560 but get 500 grows to 660. The resize leads back
        // here through resizeEvent; the test against the present width ends this at the latest
        // when the screen's width is reached.
        int wider = width() + needed - w;
        if (const QScreen *s = screen())
            wider = qMin(wider, s->availableGeometry().width());
        if (wider > width())
            resize(wider, height());
    }
}

int Game1Dialog::senderRow() const
{
    // sender() is only meaningful while a slot runs from a signal, so the row slots ask for the
    // row first, before they open any box.
    return game1ButtonRow(sender());
}

void Game1Dialog::appendTableRow()
{
    // The new choice must already be at the end of the list, as the callers see to, so that the
    // new row has something to show.
    const int r = showNextGame1Row(model, table);
    const auto place = [this, r](int column, const QString &text, const QPixmap &icon, const char *slot) {
        placeGame1RowButton(table, model->index(r, column), r, text, icon, this, slot);
    };
    // The buttons belong to the row and not to the choice: moving or deleting a choice leaves them
    // in place and only the row's contents change.
    place(0, QString(QChar(0x00D7)), QPixmap(), SLOT(rowDelete()));
    place(5, tr("Zvuk"), QPixmap(), SLOT(rowSound()));
    place(6, tr("Upravit"), QPixmap(), SLOT(rowEdit()));
    place(7, QString(), upArrow, SLOT(rowUp()));
    place(8, QString(), downArrow, SLOT(rowDw()));
    updateColumnWidths();
}

void Game1Dialog::rowDelete()
{
    const int r = senderRow();
    if (r < 0 || r >= model->shownRows || r >= choices.size())
        return;
    if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The last shown row is hidden, whichever choice goes. Deleting row 1 of 4 lowers shownRows to
    // 3, hides row 3, and the choices from 2 and 3 move up to rows 1 and 2, which the loop
    // refreshes.
    --model->shownRows;
    table->hideRow(model->shownRows);
    choices.removeAt(r);
    for (int row = r; row < model->shownRows; ++row)
        model->refreshRow(row);
}

void Game1Dialog::rowUp()
{
    const int r = senderRow();
    // Row 0 has nothing above it to change places with, and a missing row is negative, so one test
    // covers both.
    if (r < 1 || r >= choices.size())
        return;
    choices.swapItemsAt(r, r - 1);
    model->refreshRow(r);
    model->refreshRow(r - 1);
}

void Game1Dialog::rowDw()
{
    const int r = senderRow();
    // The last choice has nothing below it; with an empty list the limit is -1 and every row is
    // turned away.
    if (r < 0 || r >= choices.size() - 1)
        return;
    choices.swapItemsAt(r, r + 1);
    model->refreshRow(r);
    model->refreshRow(r + 1);
}

void Game1Dialog::rowSound()
{
    const int r = senderRow();
    if (r < 0 || r >= model->shownRows || r >= choices.size())
        return;
    const QString sound = pickSound();
    // An empty result, such as from a cancelled file box, keeps the sound the item already has.
    if (sound.isEmpty())
        return;
    choices[r].sound = sound;
    model->refreshRow(r);
    updateColumnWidths();
}

void Game1Dialog::rowEdit()
{
    const int r = senderRow();
    if (r < 0 || r >= choices.size())
        return;
    // Just the two known types open the editor; an item read from a file with any other type is
    // left alone.
    const QString type = choices.at(r).type;
    if (type != QLatin1String("text") && type != QLatin1String("image"))
        return;
    Game1DialogImages editor(choices.at(r), folder, this);
    if (prompts::runDialog(&editor) == 0)
        return;
    Game1Choice edited = editor.choice();
    // The text of a word has to follow its edited parts: "ko" and "lo" give "ko-lo". An edited
    // picture item is stored as it comes from the editor.
    if (type == QLatin1String("text"))
        edited = joinChoiceParts(edited);
    // The list may not have changed while the editor ran, but the row is
    // checked again rather than trusted.
    if (r < choices.size()) {
        choices[r] = edited;
        model->refreshRow(r);
        updateColumnWidths();
    }
}

QStringList Game1Dialog::textChoiceWords(const QString &typed)
{
    QString text = typed;
    int length = -1;
    // One pass does not squeeze long runs, as four blanks become two and then one. The loop stops
    // when a pass leaves the length alone, and the starting -1 makes sure the first pass runs.
    while (length != text.size()) {
        length = text.size();
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    QStringList words;
    bool skipping = true;
    int start = 0;
    // p runs one place past the last character, so that the last word is closed even without a ";"
    // after it.
    for (int p = 0; p <= text.size(); ++p) {
        const bool end = p == text.size();
        if (skipping) {
            if (end)
                break;
            if (text.at(p) == QLatin1Char(' ') || text.at(p) == QLatin1Char(';'))
                continue;
            // The character that ends the skipping belongs to the word, so a word is never empty.
            // "kos; pes a les;" gives "kos" and "pes a les": blanks after a ";" are passed over,
            // those inside a word stay.
            skipping = false;
            start = p;
            continue;
        }
        if (end || text.at(p) == QLatin1Char(';')) {
            words.append(text.mid(start, p - start));
            skipping = true;
        }
    }
    return words;
}

void Game1Dialog::addTextChoices(const QString &text)
{
    for (const QString &word : textChoiceWords(text)) {
        if (word.isEmpty())
            continue;
        Game1Choice choice;
        choice.type = QStringLiteral("text");
        choice.text = word;
        // The parts are cut at once, because missingContent counts parts and would take a word
        // without them for an item with nothing to eat.
        splitChoiceText(choice);
        choices.append(choice);
        appendTableRow();
    }
}

void Game1Dialog::addImageChoice(const QStringList &paths)
{
    Game1Choice choice;
    choice.type = QStringLiteral("image");
    choice.headerImage = true;
    for (const QString &path : paths) {
        if (path.isEmpty())
            continue;
        choice.parts.append(path);
        // Each picture gets an empty sound, which keeps the two lists the same length and their
        // indexes paired.
        choice.partSounds.append(QString());
    }
    // All the pictures chosen at one go become the parts of a single level, whereas each word of
    // the text dialog becomes a level of its own.
    choices.append(choice);
    appendTableRow();
}

void Game1Dialog::on_newText_clicked()
{
    Game1DialogText words(this);
    if (prompts::runDialog(&words) == 0)
        return;
    addTextChoices(words.text());
}

void Game1Dialog::on_newImage_clicked()
{
    const QStringList paths = pickImages();
    if (!paths.isEmpty())
        addImageChoice(paths);
}

QString Game1Dialog::pickSound()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol zvukový soubor"),
                                                     prompts::audioFileDialogPath(), tr(game1SoundFilter));
    if (file.isEmpty())
        return QString();
    // The folder is remembered for the next file box as soon as a file is chosen, whatever the
    // import then returns.
    prompts::audioFileDialogPath() = QFileInfo(file).absolutePath();
    return importUserFile(file, folder, QStringLiteral("audio"));
}

QString Game1Dialog::pickImage()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek"), prompts::imageFileDialogPath(),
                                                  tr(game1ImageFilter));
    if (file.isEmpty())
        return QString();
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    // The check stands after the folder is remembered, so a file that is no picture still moves
    // the starting folder of the next box.
    if (!game1LoadsAsImage(file))
        return QString();
    return importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio);
}

QStringList Game1Dialog::pickImages()
{
    const QStringList files = prompts::getOpenFileNames(this, tr("Zvol obrázky"), prompts::imageFileDialogPath(),
                                                        tr(game1ImageFilter));
    QStringList paths;
    if (files.isEmpty())
        return paths;
    prompts::imageFileDialogPath() = QFileInfo(files.first()).absolutePath();
    for (const QString &file : files) {
        // A file that cannot be read as a picture is left out without a message and the others are
        // still taken; the result can be empty, and then on_newImage_clicked adds nothing.
        if (!game1LoadsAsImage(file))
            continue;
        const QString path = importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio);
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

void Game1Dialog::setBackgroundColor(const QColor &color)
{
    // An invalid colour, which is what QColor makes of a text it cannot parse, keeps the old
    // colour and its swatch. Callers therefore pass their colour on unchecked.
    if (!color.isValid())
        return;
    backgroundColor = color;
    ui->selBgColor->setStyleSheet(game1Swatch(color));
}

void Game1Dialog::setHeaderColor(const QColor &color)
{
    if (!color.isValid())
        return;
    headerColor = color;
    ui->selHdrColor->setStyleSheet(game1Swatch(color));
}

void Game1Dialog::setHeaderBackgroundColor(const QColor &color)
{
    if (!color.isValid())
        return;
    headerBackgroundColor = color;
    ui->selHdrBgColor->setStyleSheet(game1Swatch(color));
}

QString Game1Dialog::missingContent(int *tab) const
{
    *tab = ui->tabWidget->indexOf(ui->tabGame);
    if (choices.isEmpty())
        return tr("Hra nemá žádnou položku. Přidejte, prosím, slova tlačítkem \"Přidat text\" nebo obrázky "
                  "tlačítkem \"Přidat obrázek\".");
    // The caterpillar's head always takes one cell of the grid.
    const int room = ui->sbGridWidth->value() * ui->sbGridHeight->value() - 1;
    for (int i = 0; i < choices.size(); ++i) {
        const Game1Choice &choice = choices.at(i);
        // Blank parts of a word do not count, as there is nothing to eat in them: "a b" is cut
        // into three parts but makes two pieces.
        int pieces = 0;
        for (const QString &part : choice.parts)
            if (choice.type != QLatin1String("text") || part != QLatin1String(" "))
                ++pieces;
        // The game passes over an item with nothing to eat or more than the
        // grid holds: that level would never come.
        if (pieces == 0)
            return tr("Položka %1 nemá nic k sebrání. Doplňte ji, prosím, tlačítkem \"Upravit\".").arg(i + 1);
        // A 5 x 4 grid leaves room for 19 pieces: an item with 19 passes, one with 20 is refused,
        // and the tab with the grid size is shown instead of the item list.
        if (pieces > room) {
            *tab = ui->tabWidget->indexOf(ui->tabHeader);
            return tr("Části položky %1 (%2) se do mřížky %3 x %4 nevejdou, vejde se jich nejvýše %5. Zvětšete, "
                      "prosím, mřížku na kartě \"Grafika\".")
                .arg(i + 1)
                .arg(pieces)
                .arg(ui->sbGridWidth->value())
                .arg(ui->sbGridHeight->value())
                .arg(room);
        }
    }
    return QString();
}

void Game1Dialog::on_saveButton_clicked()
{
    int tab = 0;
    const QString missing = missingContent(&tab);
    if (!missing.isEmpty()) {
        // The tab with the cause comes to the front before the message, so that the author already
        // sees it behind the box.
        ui->tabWidget->setCurrentIndex(tab);
        refuseContent(nullptr, missing);
        return;
    }
    // The insert action takes Accepted as "written": a file that could not
    // be written keeps the dialog open after its message.
    if (saveConfig())
        accept();
}

void Game1Dialog::on_selBgImage_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí"),
                                                     prompts::imageFileDialogPath(), tr(game1ImageFilter));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    ui->bgImg->setText(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Game1Dialog::on_clearBgImage_clicked()
{
    // toXml takes the picture's path straight from this field, so clearing it writes an empty
    // background attribute.
    ui->bgImg->clear();
}

void Game1Dialog::on_selBgColor_clicked()
{
    setBackgroundColor(prompts::getColor(backgroundColor, this, tr("Zvol barvu pozadí")));
}

void Game1Dialog::on_selCorrect_clicked()
{
    const QString sound = pickSound();
    if (!sound.isEmpty())
        ui->sndCorrect->setText(sound);
}

void Game1Dialog::on_selWrong_clicked()
{
    const QString sound = pickSound();
    if (!sound.isEmpty())
        ui->sndWrong->setText(sound);
}

void Game1Dialog::on_selCollision_clicked()
{
    const QString sound = pickSound();
    if (!sound.isEmpty())
        ui->sndCollision->setText(sound);
}

void Game1Dialog::on_selFinalItem_clicked()
{
    const QString image = pickImage();
    if (!image.isEmpty())
        ui->finalItem->setText(image);
}

void Game1Dialog::on_selFailItem_clicked()
{
    const QString image = pickImage();
    if (!image.isEmpty())
        ui->failItem->setText(image);
}

void Game1Dialog::on_clearCorrect_clicked()
{
    // Like the other clear slots, this one empties the field that toXml reads, and no sound is
    // then named in the file.
    ui->sndCorrect->clear();
}

void Game1Dialog::on_clearWrong_clicked()
{
    ui->sndWrong->clear();
}

void Game1Dialog::on_clearCollision_clicked()
{
    ui->sndCollision->clear();
}

void Game1Dialog::on_clearFinalItem_clicked()
{
    ui->finalItem->clear();
}

void Game1Dialog::on_clearFailItem_clicked()
{
    ui->failItem->clear();
}

void Game1Dialog::on_cbGrow_toggled(bool checked)
{
    ui->sbLength->setEnabled(checked);
}

void Game1Dialog::on_cbAutoMove_toggled(bool checked)
{
    ui->sbDifficulty->setEnabled(checked);
    // This slot and on_sbDifficulty_valueChanged each look at the other widget, so the preview
    // ends up right whichever of the two readXml sets first.
    customPreview->setInterval(checked ? ui->sbDifficulty->value() : 0);
}

void Game1Dialog::on_sbDifficulty_valueChanged(int value)
{
    // A value read from a file while automatic movement is off leaves the
    // preview standing.
    customPreview->setInterval(ui->cbAutoMove->isChecked() ? value : 0);
}

void Game1Dialog::on_cbShowMenu_toggled(bool checked)
{
    // Just one of the two boxes is shown: the three speeds offered in the menu, or the single
    // custom speed used without it.
    ui->gbSpeeds->setVisible(checked);
    ui->gbCustomSpeed->setVisible(!checked);
}

void Game1Dialog::on_sbSpeed1_valueChanged(int value)
{
    speed1Preview->setInterval(value);
}

void Game1Dialog::on_sbSpeed2_valueChanged(int value)
{
    speed2Preview->setInterval(value);
}

void Game1Dialog::on_sbSpeed3_valueChanged(int value)
{
    speed3Preview->setInterval(value);
}

void Game1Dialog::on_selHdrColor_clicked()
{
    setHeaderColor(prompts::getColor(headerColor, this, tr("Zvol barvu pozadí")));
}

void Game1Dialog::on_selHdrBgColor_clicked()
{
    setHeaderBackgroundColor(prompts::getColor(headerBackgroundColor, this, tr("Zvol barvu pozadí")));
}

void Game1Dialog::on_selHdrFont_clicked()
{
    // toXml writes only the family of this font; the size in the file comes from sbHeaderSize.
    chooseFont(headerFont, this, false, false, false, false);
}

void Game1Dialog::on_btnFontColor_clicked()
{
    const QColor color = prompts::getColor(fontColor, this, tr("Zvol barvu písma"));
    // There is no setter for the font colour, so the invalid colour is turned away here, before
    // the member and the swatch change.
    if (!color.isValid())
        return;
    fontColor = color;
    ui->btnFontColor->setStyleSheet(game1Swatch(color));
}

void Game1Dialog::on_btnFont_clicked()
{
    chooseFont(gameFont, this, false, false, false, false);
}

void Game1Dialog::on_tabWidget_currentChanged(int index)
{
    // updateColumnWidths does not widen the dialog while the table is hidden, so the widths are
    // worked out again when the first tab comes up.
    if (index == 0)
        updateColumnWidths();
}

void Game1Dialog::on_btnHeader_clicked()
{
    // headerWidgetXml writes the header block only while this box is ticked. It is ticked before
    // the dialog opens and stays so however the dialog is closed.
    ui->cbShowHeader->setChecked(true);
    prompts::runDialog(header);
}

} // namespace vq

#include "moc_Game1Dialog.cpp"
