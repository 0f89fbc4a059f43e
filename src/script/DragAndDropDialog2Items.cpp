// The page items the drag-and-drop map generator makes for its exercise:
// hidden script items, cards, and answer fields cut out by colour.
#include "script/DragAndDropDialog2.h"
#include "titledb/ItemKinds.h"
#include "ui_DragAndDropDialog2.h"

#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "script/ScriptFunc.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"
#include "net/NetUtils.h"

#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QSpinBox>

#include <algorithm>

namespace vq {

namespace {

// Works on rows of the open title and, where a row is also drawn, on its twin in the page scene. A
// row is written first and the scene item adjusted afterwards, because the page may not hold that
// item: this lookup gives null without a main window, a page scene or the id. Answer fields come
// from pixels instead: each field's highlight is searched in the scaled map picture, the found
// area becomes a new rect row, and its id goes into the field's answer box, where the script
// generators read it.
GraphicsFileItem *dnd2ItemsSceneItem(int id)
{
    MainWindow *window = MainWindow::existing();
    FreeHandScene *scene = window ? window->pageScene() : nullptr;
    return scene ? scene->getFileItemById(id) : nullptr;
}

// "#FF" and the colour's red, green and blue in lower-case hexadecimal.
QString dnd2OpaqueColorText(const QColor &color)
{
    // Each part is padded to two digits, since a bare 5 would shorten the text and shift the
    // colours: red 255, green 128, blue 5 gives "#FFff8005".
    return QStringLiteral("#FF%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'));
}

// The picture of the item at its stored size, as ARGB without
// premultiplication; null when it cannot be loaded or its size is none the
// program would accept.
QImage dnd2ScaledPicture(const FileItem &item)
{
    const QString path = NetUtils::itemFilePath(item.home, item.src);
    QImage picture;
    if (path.isEmpty() || !QFileInfo(path).isFile() || !picture.load(path)) {
        qDebug() << "Failed to load the image.";
        return QImage();
    }
    const QSize largest = maxImageSize();
    // Checked before scaling, so that a stored size beyond the limit never leads to an allocation.
    if (item.width < 1 || item.height < 1 || item.width > largest.width() || item.height > largest.height())
        return QImage();
    const Qt::AspectRatioMode mode = item.keepAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
    // The fast transformation copies pixels without blending them. A smooth one would mix colours
    // at the edges, and the exact comparison in dnd2FindPixel would miss them.
    return picture.scaled(item.width, item.height, mode, Qt::FastTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// The first pixel of the colour in the columns loX to hiX and rows loY to
// hiY (both ends included), column by column: from the top left, or with
// backward from the bottom right. Only positions inside the picture are
// read; the others never match.
bool dnd2FindPixel(const QImage &image, QRgb color, int loX, int hiX, int loY, int hiY, bool backward,
                   QPoint &found)
{
    loX = std::max(loX, 0);
    loY = std::max(loY, 0);
    hiX = std::min(hiX, image.width() - 1);
    hiY = std::min(hiY, image.height() - 1);
    // A null image has width 0, so hiX is already -1 here; a range wholly outside the picture ends
    // empty in the same way.
    if (image.isNull() || loX > hiX || loY > hiY)
        return false;
    const int columns = hiX - loX + 1;
    const int rows = hiY - loY + 1;
    for (int i = 0; i < columns; ++i) {
        const int x = backward ? hiX - i : loX + i;
        for (int j = 0; j < rows; ++j) {
            const int y = backward ? hiY - j : loY + j;
            // Reading the line as QRgb needs 32 bits a pixel, which the conversion in
            // dnd2ScaledPicture provides. The comparison includes alpha.
            if (reinterpret_cast<const QRgb *>(image.constScanLine(y))[x] == color) {
                found = QPoint(x, y);
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Column and row count cells of 32 pixels: column 2, row 3 lands at 64, 96. Without an open title,
// or when the insert yields no valid id, the result is -1.
int DragAndDropDialog2::createScriptItem(const QString &text, int column, int row)
{
    if (!openTitle)
        return -1;
    FileItem item;
    item.type = itemkind::script;
    item.left = column * 32;
    item.top = row * 32;
    item.width = 32;
    item.height = 32;
    item.src = text;
    item.layer = newItemLayer;
    item.visible = false;
    item.penWidth = 1;
    item.snapAccept = QStringLiteral("2");
    item.snapRevoke = QStringLiteral("1");
    const int id = openTitle->insertItem(item, openTitle->activePageId());
    return id >= 1 ? id : -1;
}

// Returns the row as written. An id below 1 in the result tells the caller that the item does not
// exist; without an open title the row comes back unchanged.
FileItem DragAndDropDialog2::prepareDraggable(int id, int snapMark, bool visible)
{
    FileItem row = id >= 1 ? VarnelFile::getItem(id) : FileItem();
    if (row.id < 1 || !openTitle)
        return row;
    row.snapMark = snapMark;
    row.snapAccept = QStringLiteral("1");
    row.snapRevoke = QStringLiteral("1");
    row.snapTarget = 3;
    row.ignoreMove = true;
    row.visible = visible;
    if (!ui->cbKeepLayers->isChecked())
        row.layer = baseLayer + 3;
    row.script.clear();
    openTitle->updateItem(row);

    GraphicsFileItem *item = dnd2ItemsSceneItem(id);
    if (!item)
        return row;
    // An item that is to be hidden is only hidden on the page; its other new values are in the
    // title row alone.
    if (visible) {
        item->snapMark = row.snapMark;
        item->snapAccept = row.snapAccept;
        item->snapRevoke = row.snapRevoke;
        item->snapTarget = row.snapTarget;
        item->ignoreMove = row.ignoreMove;
        item->layer = row.layer;
        item->script = row.script;
    } else if (item->graphicsItem()) {
        item->graphicsItem()->hide();
    }
    return row;
}

void DragAndDropDialog2::autoMakeFields()
{
    if (!ui->cbAutoMakeFields->isChecked() || !openTitle)
        return;
    const FileItem picture = imageMapId >= 1 ? VarnelFile::getItem(imageMapId) : FileItem();
    if (picture.id < 1) {
        qDebug() << "Failed to load the image.";
        return;
    }
    const QImage image = dnd2ScaledPicture(picture);
    if (image.isNull())
        return;
    QColor opaque = fieldColor;
    // The search colour is made fully opaque, so a translucent pixel of the same red, green and
    // blue does not match.
    opaque.setAlpha(255);
    const QRgb color = opaque.rgba();
    ScriptFunc shower(-1);

    for (Field &field : fields) {
        // Highlights are in page coordinates, the search in picture pixels: with the picture at
        // left 100, a highlight at 150 starts at column 50, and a pixel found in column 60 becomes
        // page position 160.
        const int x0 = field.highlight.left() - picture.left;
        const int y0 = field.highlight.top() - picture.top;
        const int x1 = field.highlight.right() - picture.left;
        const int y1 = field.highlight.bottom() - picture.top;
        QPoint topLeft;
        QPoint bottomRight;
        // Leaves out the last column and row, as the backward search leaves out the first ones. A
        // field without a match is skipped and keeps its answer box value.
        if (!dnd2FindPixel(image, color, x0, x1 - 1, y0, y1 - 1, false, topLeft)) {
            qDebug() << "No pixels found (top left).";
            continue;
        }
        if (!dnd2FindPixel(image, color, x0 + 1, x1, y0 + 1, y1, true, bottomRight)) {
            qDebug() << "No pixels found (bottom right).";
            continue;
        }
        FileItem rect;
        rect.type = QStringLiteral("rect");
        rect.left = picture.left + topLeft.x();
        rect.top = picture.top + topLeft.y();
        rect.width = bottomRight.x() - topLeft.x();
        rect.height = bottomRight.y() - topLeft.y();
        rect.layer = baseLayer + 1;
        rect.penColor = QStringLiteral("#00000000");
        rect.brushColor = dnd2OpaqueColorText(fieldColor);
        rect.visible = true;
        rect.locked = true;
        const int id = openTitle->insertItem(rect, openTitle->activePageId());
        if (id < 1)
            continue;
        // The box is the link to the scripts: answerFieldIdOf reads this id back from it.
        if (field.answerFieldBox)
            field.answerFieldBox->setValue(id);
        shower.show(id);
    }
}

} // namespace vq
