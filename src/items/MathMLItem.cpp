/*
 * Shows a formula as a picture and lets its owner change the markup, the colours and the
 * properties. The picture is drawn on demand by itemPixmap(), which keeps the widest one made so
 * far in formulaPicture and hands it out again without looking at the colours or the markup.
 * Whatever changes one of those must therefore empty formulaPicture first and then call
 * postprocess(), as applyGeometry() and edit() do. Property changes arrive through applyProp() or
 * the dialog of editRecordProp(), and both end in applyGeometry(), which writes to the open title
 * and updates the live item.
 */
#include "items/MathMLItem.h"

#include "editors/CodeEdit.h"
#include "mainwindow/MainWindow.h"
#include "net/BrowserWindows.h"
#include "items/ShapeItemParts.h"
#include "props/ItemProp.h"
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"
#include "util/ColorText.h"
#include "util/TitleLimits.h"
#include "app/Prompts.h"

#include <QColor>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextDocument>

namespace vq {

MathMLItem::MathMLItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

MathMLItem::~MathMLItem() = default;

QString MathMLItem::formulaKey(const QString &formula, const QString &brush, const QString &pen)
{
    // Reading each colour and writing it back gives different spellings of one colour the same
    // key. The formula comes last, so a "$" inside it cannot shift the two colour fields.
    return colorToString(colorFromString(brush)) + QLatin1Char('$') + colorToString(colorFromString(pen))
        + QLatin1Char('$') + formula;
}

QString MathMLItem::prevImg() const
{
    return formulaKey(src, brushColor, penColor);
}

QPixmap MathMLItem::itemPixmap(bool &pending, int width)
{
    pending = false;
    // The clamp comes before the comparison: a request for 1500 becomes 1000, so a kept picture
    // 1000 wide answers it without another rendering.
    const int w = qBound(1, width, 1000);
    if (!formulaPicture.isNull() && formulaPicture.width() >= w)
        return formulaPicture;
    const bool hadPicture = !formulaPicture.isNull();
    formulaPicture = renderFormula(id, src, brushColor, penColor, w,
                                   MainWindow::existing());
    // A wider picture than before: the item takes it up.
    if (hadPicture)
        postprocess();
    return formulaPicture;
}

void MathMLItem::addMenuEntries()
{
    if (menuEntriesAdded)
        return;
    QMenu *entries = contextMenu();
    entries->addAction(tr("Upravit výraz..."), this, &MathMLItem::edit);
    entries->addAction(tr("JavaScript..."), this, [this] { openScriptEditor(); })->setEnabled(isOwnItem());
    entries->addAction(tr("WWW odkaz..."), this, &GraphicsFilePixmapItem::editHref);
    entries->addSeparator();
    addPropertiesEntry();
}

void MathMLItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A real double click only ends the click that the press began.
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // The fill tool colours the formula; the press is no activation.
    if (isFillTarget())
        return;
    // A formula with a script or a link is a button: the press runs it. One
    // with neither opens its detail window on the click.
    if (!script.isEmpty())
        runScript(script);
    else if (!href.isEmpty())
        openLinkAddress(href);
    else
        clickKind = 1;
}

void MathMLItem::applyProp(const FileItem &row, bool save)
{
    // applyGeometry() takes a row it may change, so it gets a copy of the caller's constant one.
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void MathMLItem::applyGeometry(FileItem &row, MathMLItem *item, bool save)
{
    if (save && openTitle) {
        // The stored row is read first so that only the fields that differ from it are written.
        const FileItem stored = VarnelFile::getItem(row.id);
        if (row.brushColor != stored.brushColor)
            openTitle->setItemBrushColor(row.id, row.brushColor);
        if (row.penColor != stored.penColor)
            openTitle->setItemPenColor(row.id, row.penColor);
        if (row.prop != stored.prop)
            openTitle->setItemProp(row.id, row.prop);
    }
    if (item) {
        // This must be compared before the assignments below, which overwrite the item's old
        // colours.
        const bool recoloured = row.brushColor != item->brushColor || row.penColor != item->penColor;
        item->brushColor = row.brushColor;
        item->penColor = row.penColor;
        item->prop = row.prop;
        // The cached picture was drawn in the old colours.
        if (recoloured) {
            // itemPixmap() compares widths only, so a picture left here would be handed out again.
            item->formulaPicture = QPixmap();
            item->postprocess();
        }
    }
    applyIconGeometry(row, item, save);
}

bool MathMLItem::editRecordProp(FileItem &row, MathMLItem *item)
{
    RecordEdit edit;
    edit.hasPicture = false;
    edit.prefill = [&row](ItemProp &dialog) {
        dialog.setColorsVisible(true);
        const QColor background = colorFromString(row.brushColor);
        const QColor ink = colorFromString(row.penColor);
        // A colour that cannot be read shows as white for the background and black for the
        // formula, the same defaults renderFormula() draws with.
        dialog.setBgColor(background.isValid() ? background : QColor(Qt::white));
        dialog.setPenColor(ink.isValid() ? ink : QColor(Qt::black));
        dialog.setAspectSize(QSize(row.width, row.height), false);
        if (row.hasProp(QStringLiteral("NoFill")))
            dialog.checkNoFill();
    };
    edit.readBack = [](ItemProp &dialog, FileItem &edited) {
        edited.brushColor = colorToString(dialog.bgColor());
        edited.penColor = colorToString(dialog.penColor());
        setNoFillEntry(edited, dialog.noFill());
    };
    edit.apply = [item](FileItem &edited, bool save) { applyGeometry(edited, item, save); };
    return editIconRecord(row, item, edit);
}

void MathMLItem::edit()
{
    if (!isOwnItem()) {
        prompts::critical(prompts::dialogParent(), tr("Nelze měnit"),
                          tr("Položka patří uživateli %1").arg(userDisplayName(createdBy)), QMessageBox::Ok);
        return;
    }
    CodeEdit editor(prompts::dialogParent(), src, 0, id, home, 2, false);
    execDialog(&editor);
    // OK stores before it accepts; a refused save neither accepts nor counts.
    if (editor.isSaved()) {
        // The item takes the code the editor stored, and the picture of the former markup goes
        // before postprocess() runs.
        src = editor.storedCode();
        formulaPicture = QPixmap();
        postprocess();
        updateRacks();
    }
}

void MathMLItem::editOwnRecord(FileItem &row)
{
    editRecordProp(row, this);
}

} // namespace vq
