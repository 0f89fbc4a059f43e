// The configuration file of template 22, "tmpl22_config.xml": written as
// one string with a fixed line layout, read by a descent that never
// rejects a file.
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "ui_Tmpl22Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "app/Prompts.h"
#include "templates/tmpl22/Tmpl22DialogGrid.h"
#include "templates/tmpl22/Tmpl22DialogGridLabel.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSpinBox>
#include <QXmlStreamReader>

#include <functional>

namespace vq {

namespace {

const char tmpl22SchemaHost[] = "http://www.folvex.cz";
// The ranges of the form's spin boxes; a board, a bar or the item list read
// from a file never grows beyond them.
const int tmpl22Largest = 99;

QString tmpl22Esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString tmpl22Flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString tmpl22Attr(const char *name, const QString &value)
{
    // The value is escaped here, so callers pass raw text. The leading blank lets the calls be
    // chained behind a tag name or one another.
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + tmpl22Esc(value) + QLatin1Char('"');
}

// Text that is no whole decimal number counts as 0: "12" gives 12, while "12px" and an empty value
// give 0.
int tmpl22Int(const QStringRef &value)
{
    bool ok = false;
    const int n = value.toInt(&ok, 10);
    return ok ? n : 0;
}

// An exact match with what tmpl22Flag writes; "1" or "True" reads as false.
bool tmpl22True(const QStringRef &value)
{
    return value == QLatin1String("true");
}

// The picture and alternative picture of an item element.
struct Tmpl22Pictures
{
    QString picture;
    QString alt;
};

// An absent attribute leaves its text empty. The callers drop an item with an empty picture, while
// an empty alternative is normal and means that there is none.
Tmpl22Pictures tmpl22ReadPictures(const QXmlStreamReader &reader)
{
    Tmpl22Pictures pictures;
    for (const QXmlStreamAttribute &a : reader.attributes()) {
        if (a.name() == QLatin1String("src"))
            pictures.picture = a.value().toString();
        else if (a.name() == QLatin1String("alt_src"))
            pictures.alt = a.value().toString();
    }
    return pictures;
}

// The lock and the number of slots of a bar (the commands' or the path's).
void tmpl22ReadBar(const QXmlStreamReader &reader, QAbstractButton *lock, QSpinBox *slotCount)
{
    // A missing attribute leaves its widget unchanged; a slot number that cannot be read becomes
    // 0, which the spin box fits into its range.
    for (const QXmlStreamAttribute &a : reader.attributes()) {
        if (a.name() == QLatin1String("locked"))
            lock->setChecked(tmpl22True(a.value()));
        else if (a.name() == QLatin1String("slots"))
            slotCount->setValue(tmpl22Int(a.value()));
    }
}

// Every cell of the grid of the kind, rows from the top, each from the left.
void tmpl22EachCell(const Tmpl22DialogGrid *grid, const QString &kind,
                    const std::function<void(int, int, const Tmpl22DialogGridLabel *)> &visit)
{
    // This walk fixes the order of the elements in the file. The visitor cannot end it early, so
    // one that wants a single cell has to keep its own flag, as playerXml does.
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            const Tmpl22DialogGridLabel *cell = grid->labelAt(c, r);
            if (cell && !cell->isEmptyCell() && cell->kind() == kind)
                visit(c, r, cell);
        }
    }
}

QString tmpl22ItemLine(const Tmpl22DialogGridLabel *cell, bool withAlt)
{
    // The tag stays open: the callers add the position, where there is one, and then close it.
    QString line = QStringLiteral("<item") + tmpl22Attr("src", cell->fileName());
    if (withAlt)
        line += tmpl22Attr("alt_src", cell->altFileName());
    return line;
}

QString tmpl22CommandLines(const Tmpl22DialogGrid *grid)
{
    QString xml;
    // The action lives in the cell's item name; readCommand hands it back to the grid as that name
    // through addNamedItem.
    tmpl22EachCell(grid, QStringLiteral("command"), [&xml](int, int, const Tmpl22DialogGridLabel *cell) {
        xml += QStringLiteral("<command") + tmpl22Attr("src", cell->fileName())
               + tmpl22Attr("action", cell->itemName()) + QStringLiteral("></command>\n");
    });
    return xml;
}

} // namespace

// The first gap found is the one reported, and an empty text lets on_btnOk_clicked go on to
// saving. A path tile that lies only in the item list or the path bar does not count as a path on
// the board.
QString Tmpl22Dialog::missingContent() const
{
    bool hasPath = false;
    tmpl22EachCell(ui->gameArea, QStringLiteral("path"), [&hasPath](int, int, const Tmpl22DialogGridLabel *) {
        hasPath = true;
    });
    // The pupil cannot lay tiles on the board: every step would leave the path.
    if (!hasPath)
        return tr("Na hrací ploše není žádná cesta. Položte, prosím, na plochu dlaždice cesty ze seznamu položek.");
    bool hasCommand = false;
    tmpl22EachCell(ui->commandBar, QStringLiteral("command"), [&hasCommand](int, int, const Tmpl22DialogGridLabel *) {
        hasCommand = true;
    });
    // An empty bar is refused only in combination with the lock; unlocked, it may be saved without
    // commands.
    if (ui->btnCommandBarLock->isChecked() && !hasCommand)
        return tr("Lišta příkazů je zamčená a prázdná. Vložte do ní, prosím, příkazy, nebo ji odemkněte.");
    return QString();
}

// Leaves the element out when the box is unticked; readHeaderWidget ticks the box when it finds
// one.
QString Tmpl22Dialog::headerWidgetXml() const
{
    return ui->cbShowHeader->isChecked() ? headerDialog->toXml() : QString();
}

QString Tmpl22Dialog::gridItemsXml() const
{
    QString xml;
    // Positions count from 0, x for the column and y for the row: the third cell of the top row is
    // x 2, y 0. The alternative is written only for a cell marked as using it.
    tmpl22EachCell(ui->gameArea, QStringLiteral("path"), [&xml](int c, int r, const Tmpl22DialogGridLabel *cell) {
        xml += tmpl22ItemLine(cell, cell->usesAlt()) + tmpl22Attr("x", QString::number(c))
               + tmpl22Attr("y", QString::number(r)) + QStringLiteral("></item>\n");
    });
    return xml;
}

QString Tmpl22Dialog::pathBarItemsXml() const
{
    QString xml;
    // No position is written, so the file keeps the order of the tiles but not the gaps between
    // them.
    tmpl22EachCell(ui->pathBar, QStringLiteral("path"), [&xml](int, int, const Tmpl22DialogGridLabel *cell) {
        xml += tmpl22ItemLine(cell, cell->usesAlt()) + QStringLiteral("></item>\n");
    });
    return xml;
}

QString Tmpl22Dialog::itemListXml() const
{
    QString xml;
    // Unlike the board, the list writes an alternative whenever the item has one, whichever
    // picture is being shown, so that both pictures are known again after loading.
    tmpl22EachCell(ui->itemList, QStringLiteral("path"), [&xml](int, int, const Tmpl22DialogGridLabel *cell) {
        xml += tmpl22ItemLine(cell, !cell->altFileName().isEmpty()) + QStringLiteral("></item>\n");
    });
    return xml;
}

QString Tmpl22Dialog::commandBarXml() const
{
    return tmpl22CommandLines(ui->commandBar);
}

QString Tmpl22Dialog::commandListXml() const
{
    return tmpl22CommandLines(ui->commandList);
}

QString Tmpl22Dialog::playerXml() const
{
    int x = 0;
    int y = 0;
    int angle = 0;
    // Three cases stay apart for readPlayer. No player on the board leaves this empty and gives an
    // empty src, which places no figure; a built-in picture gives no src at all, which brings back
    // the built-in figure; any other name is written as it is.
    QString src;
    bool found = false;
    tmpl22EachCell(ui->gameArea, QStringLiteral("player"),
                   [&](int c, int r, const Tmpl22DialogGridLabel *cell) {
                       // The first player in reading order is the one written; later ones are
                       // passed over.
                       if (found)
                           return;
                       found = true;
                       x = c;
                       y = r;
                       angle = cell->angle();
                       src = cell->fileName();
                   });
    QString xml = QStringLiteral("<player") + tmpl22Attr("x", QString::number(x))
                  + tmpl22Attr("y", QString::number(y)) + tmpl22Attr("angle", QString::number(angle));
    // The built-in figure lives in the program, not in the title: such a
    // player is written without a picture and shown with the figure again.
    if (!src.startsWith(QLatin1Char(':')))
        xml += tmpl22Attr("src", src);
    if (!ui->pathSrc->text().isEmpty())
        xml += tmpl22Attr("path", ui->pathSrc->text());
    return xml + QStringLiteral("></player>");
}

QString Tmpl22Dialog::toXml() const
{
    const bool gridLocked = ui->btnGridLock->isChecked();
    const bool commandsLocked = ui->btnCommandBarLock->isChecked();
    const bool pathLocked = ui->btnPathBarLock->isChecked();
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    xml += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + QLatin1String(tmpl22SchemaHost)
           + QStringLiteral("/xsd/game11.xsd\"\n");
    xml += QStringLiteral("   type=\"free\" background_color=\"") + bgColor.name(QColor::HexRgb)
           + QStringLiteral("\" version=\"1\">\n\n");
    xml += headerWidgetXml();
    xml += QStringLiteral("<level>") + playerXml() + QStringLiteral("\n\n");
    xml += QStringLiteral("<grid") + tmpl22Attr("cols", QString::number(ui->gameArea->columnCount()))
           + tmpl22Attr("rows", QString::number(ui->gameArea->rowCount())) + tmpl22Attr("locked", tmpl22Flag(gridLocked))
           + QStringLiteral(">\n") + gridItemsXml() + QStringLiteral("</grid>\n\n");
    xml += QStringLiteral("<commandBar") + tmpl22Attr("locked", tmpl22Flag(commandsLocked))
           + tmpl22Attr("slots", QString::number(ui->sbCommandSlots->value())) + QStringLiteral(">\n")
           + commandBarXml() + QStringLiteral("</commandBar>\n\n");
    xml += QStringLiteral("<pathBar") + tmpl22Attr("locked", tmpl22Flag(pathLocked))
           + tmpl22Attr("slots", QString::number(ui->sbPathSlots->value())) + QStringLiteral(">\n")
           + pathBarItemsXml() + QStringLiteral("</pathBar>\n\n");
    // The tiles of the list can go to the board or the path bar, so one of the two being unlocked
    // is enough to write them. With both locked the item list is not in the file.
    if (!gridLocked || !pathLocked) {
        xml += QStringLiteral("<items") + tmpl22Attr("use_alt", tmpl22Flag(ui->rbImgAlternative->isChecked()))
               + QStringLiteral(">\n") + itemListXml() + QStringLiteral("</items>\n\n");
    }
    if (!commandsLocked)
        xml += QStringLiteral("<commands>\n") + commandListXml() + QStringLiteral("</commands>\n\n");
    xml += QStringLiteral("</level></game>\n");
    return xml;
}

void Tmpl22Dialog::skipElement(QXmlStreamReader &reader, const QString &name)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == name)
            return;
    }
    // Reached when the document ends, or breaks off with an error, before the end tag was seen.
    prompts::information(nullptr, tr("Chyba"), tr("Nenalezen ukončovací tag /") + name + QLatin1Char('.'),
                         QMessageBox::Ok);
}

// Reads the children of parentName and stops at its end tag; with an empty parentName, as
// loadConfig passes it, no end tag matches and the loop runs to the end of the document. atEnd is
// also true after a parse error, so broken XML ends the descent and what was read so far stays in
// the widgets.
void Tmpl22Dialog::readXml(QXmlStreamReader &reader, const QString &parentName)
{
    while (true) {
        reader.readNext();
        if (reader.atEnd())
            return;
        if (reader.isEndElement() && reader.name() == parentName)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (!readKnownElement(reader, name, parentName))
            skipElement(reader, name);
    }
}

// Looks the element up by name and parent together, because one name can have several meanings: an
// item under pathBar fails the parent test of the grid row and ends up at readPathBarItem. The
// first matching row decides. A false result makes readXml skip the element.
bool Tmpl22Dialog::readKnownElement(QXmlStreamReader &reader, const QString &name, const QString &parentName)
{
    struct Known
    {
        const char *name;
        // nullptr: under any parent.
        const char *parent;
        // nullptr: nothing of its own to read.
        void (Tmpl22Dialog::*read)(QXmlStreamReader &);
        // Its children are read too.
        bool descend;
    };
    static const Known known[] = {
        {"game", nullptr, &Tmpl22Dialog::readGameAttributes, true},
        {"header-widget", "game", &Tmpl22Dialog::readHeaderWidget, false},
        {"level", "game", nullptr, true},
        {"player", "level", &Tmpl22Dialog::readPlayer, true},
        {"grid", "level", &Tmpl22Dialog::readGrid, true},
        {"item", "grid", &Tmpl22Dialog::readGridItem, true},
        {"commandBar", "level", &Tmpl22Dialog::readCommandBar, true},
        {"command", "commandBar", &Tmpl22Dialog::readCommandBarCommand, false},
        {"pathBar", "level", &Tmpl22Dialog::readPathBar, true},
        {"item", "pathBar", &Tmpl22Dialog::readPathBarItem, true},
        {"items", "level", &Tmpl22Dialog::readItems, true},
        {"item", "items", &Tmpl22Dialog::readItemListItem, false},
        {"commands", "game", nullptr, true},
        {"command", "commands", &Tmpl22Dialog::readCommandListCommand, false},
    };
    for (const Known &k : known) {
        if (name != QLatin1String(k.name) || (k.parent && parentName != QLatin1String(k.parent)))
            continue;
        // The element's own attributes come before its children: a grid must have its columns and
        // rows set before its items are placed. The recursion below returns with the reader on
        // this element's end tag.
        if (k.read)
            (this->*k.read)(reader);
        if (k.descend)
            readXml(reader, name);
        return true;
    }
    return false;
}

void Tmpl22Dialog::readGameAttributes(QXmlStreamReader &reader)
{
    for (const QXmlStreamAttribute &a : reader.attributes()) {
        if (a.name() == QLatin1String("background_color")) {
            // A text that names no colour is ignored and the present background stays.
            QColor color;
            color.setNamedColor(a.value().toString());
            if (color.isValid())
                setBgColor(color);
        }
    }
}

void Tmpl22Dialog::readHeaderWidget(QXmlStreamReader &reader)
{
    ui->cbShowHeader->setChecked(true);
    headerDialog->readXml(reader);
}

void Tmpl22Dialog::readPlayer(QXmlStreamReader &reader)
{
    int x = 0;
    int y = 0;
    int angle = 0;
    // Stands when the element has no src. An src that is present but empty replaces it with
    // nothing, and then no figure is placed.
    QString picture = builtInFigure();
    QString path;
    for (const QXmlStreamAttribute &a : reader.attributes()) {
        if (a.name() == QLatin1String("x"))
            x = tmpl22Int(a.value());
        else if (a.name() == QLatin1String("y"))
            y = tmpl22Int(a.value());
        else if (a.name() == QLatin1String("angle"))
            angle = tmpl22Int(a.value());
        else if (a.name() == QLatin1String("src"))
            picture = a.value().toString();
        else if (a.name() == QLatin1String("path"))
            path = a.value().toString();
    }
    if (!picture.isEmpty())
        setPlayer(x, y, angle, picture);
    // Set even when no figure was placed; without a path attribute the field is emptied.
    ui->pathSrc->setText(path);
}

// Puts the player on a cell and takes the former one away. A negative column, row or angle, or an
// empty file name, is replaced by the value of the figure now on the board; without such a figure
// the arguments stay as given.
void Tmpl22Dialog::setPlayer(int column, int row, int angle, QString fileName)
{
    Tmpl22DialogGrid *board = ui->gameArea;
    for (int r = 0; r < board->rowCount(); ++r) {
        bool done = false;
        for (int c = 0; c < board->columnCount(); ++c) {
            Tmpl22DialogGridLabel *cell = board->labelAt(c, r);
            if (!cell || cell->isEmptyCell() || cell->kind() != QLatin1String("player"))
                continue;
            // These values are taken before removePlayerAt is called on the cell they come from.
            if (column < 0)
                column = c;
            if (row < 0)
                row = r;
            if (angle < 0)
                angle = cell->angle();
            if (fileName.isEmpty())
                fileName = cell->fileName();
            board->removePlayerAt(c, r);
            done = true;
            break;
        }
        // The break above leaves just the inner loop; this one ends the search, so one figure at
        // most is removed.
        if (done)
            break;
    }
    // The cell at 0, 0 stands for the figures on offer. They are brought into line with the board,
    // so that a figure taken from there later has the same picture.
    Tmpl22DialogGridLabel *figure = ui->playerList->labelAt(0, 0);
    if (figure && figure->fileName() != fileName)
        ui->playerList->replaceFile(fileName, figure->fileName());
    board->setItemAt(column, row, fileName, QString(), angle, QStringLiteral("player"), false, false);
}

void Tmpl22Dialog::readGrid(QXmlStreamReader &reader)
{
    // The size is kept between 1 and 99: "500" becomes 99, while "0" or text that is no number
    // becomes 1. Without the attributes the board keeps its present size.
    for (const QXmlStreamAttribute &a : reader.attributes()) {
        if (a.name() == QLatin1String("cols"))
            ui->gameArea->setColumns(qBound(1, tmpl22Int(a.value()), tmpl22Largest), false);
        else if (a.name() == QLatin1String("rows"))
            ui->gameArea->setRows(qBound(1, tmpl22Int(a.value()), tmpl22Largest), false);
        else if (a.name() == QLatin1String("locked"))
            ui->btnGridLock->setChecked(tmpl22True(a.value()));
    }
}

void Tmpl22Dialog::readGridItem(QXmlStreamReader &reader)
{
    // Minus one marks a missing coordinate, and an item lacking one is dropped. A coordinate that
    // is present but no number counts as 0 and so means the first column or row.
    int x = -1;
    int y = -1;
    for (const QXmlStreamAttribute &a : reader.attributes()) {
        if (a.name() == QLatin1String("x"))
            x = tmpl22Int(a.value());
        else if (a.name() == QLatin1String("y"))
            y = tmpl22Int(a.value());
    }
    Tmpl22Pictures item = tmpl22ReadPictures(reader);
    if (x >= 0 && y >= 0 && !item.picture.isEmpty())
        ui->gameArea->setItemAt(x, y, item.picture, item.alt, 0, QStringLiteral("path"), false, false);
}

void Tmpl22Dialog::readCommandBar(QXmlStreamReader &reader)
{
    tmpl22ReadBar(reader, ui->btnCommandBarLock, ui->sbCommandSlots);
}

// Serves both the command bar and the command list. With stock false the grid is a bar that gains
// a column for each command; with stock true the column count is left alone and only a full list
// turns a command away. An element without an action or a picture is ignored.
void Tmpl22Dialog::readCommand(QXmlStreamReader &reader, Tmpl22DialogGrid *grid, bool stock)
{
    QString action;
    QString picture;
    for (const QXmlStreamAttribute &a : reader.attributes()) {
        if (a.name() == QLatin1String("action"))
            action = a.value().toString();
        else if (a.name() == QLatin1String("src"))
            picture = a.value().toString();
    }
    if (action.isEmpty() || picture.isEmpty())
        return;
    if (!stock) {
        // A bar holds its commands and one empty cell, never more than the
        // slots the form offers.
        if (grid->columnCount() > tmpl22Largest)
            return;
        // Widening before adding leaves a cell over: 3 commands read into a fresh bar make 4
        // columns.
        grid->setColumns(grid->columnCount() + 1, false);
    } else if (grid->rowCount() >= tmpl22Largest && grid->lastLabel() && !grid->lastLabel()->isEmptyCell()) {
        // The list counts as full when it has 99 rows and its last cell is taken; a free last cell
        // still leaves room.
        return;
    }
    grid->addNamedItem(picture, QString(), QStringLiteral("command"), action, stock, false);
}

void Tmpl22Dialog::readCommandBarCommand(QXmlStreamReader &reader)
{
    readCommand(reader, ui->commandBar, false);
}

void Tmpl22Dialog::readCommandListCommand(QXmlStreamReader &reader)
{
    readCommand(reader, ui->commandList, true);
}

void Tmpl22Dialog::readPathBar(QXmlStreamReader &reader)
{
    tmpl22ReadBar(reader, ui->btnPathBarLock, ui->sbPathSlots);
}

void Tmpl22Dialog::readPathBarItem(QXmlStreamReader &reader)
{
    Tmpl22Pictures item = tmpl22ReadPictures(reader);
    if (item.picture.isEmpty() || ui->pathBar->columnCount() > tmpl22Largest)
        return;
    // The same step as for the command bar: widening first keeps one cell free, and past 99
    // columns further tiles are ignored.
    ui->pathBar->setColumns(ui->pathBar->columnCount() + 1, false);
    ui->pathBar->addImageItem(item.picture, item.alt, QStringLiteral("path"), false, false);
}

void Tmpl22Dialog::readItems(QXmlStreamReader &reader)
{
    // Only "true" has an effect; with another value, or none, the buttons stay as they are. The
    // pictures are switched at the end of loadConfig, when the items are in the list.
    for (const QXmlStreamAttribute &a : reader.attributes()) {
        if (a.name() == QLatin1String("use_alt") && tmpl22True(a.value()))
            ui->rbImgAlternative->setChecked(true);
    }
}

void Tmpl22Dialog::readItemListItem(QXmlStreamReader &reader)
{
    Tmpl22Pictures item = tmpl22ReadPictures(reader);
    Tmpl22DialogGrid *list = ui->itemList;
    // An item is left out when it names no picture or when the list is full in the sense used by
    // readCommand. Its alternative is handed over here but, if wanted, shown only once loadConfig
    // has read the whole document.
    if (item.picture.isEmpty()
        || (list->rowCount() >= tmpl22Largest && list->lastLabel() && !list->lastLabel()->isEmptyCell()))
        return;
    list->addImageItem(item.picture, item.alt, QStringLiteral("path"), true, false);
}

} // namespace vq
