/*
 * Shows a line edit on the page through a graphics proxy and keeps the widget, the item's copy of
 * its record and the title in step. Text changes, typed or set by code, pass through textChanged
 * into the main window's table, and the constructor reads them back from there. postprocess
 * derives the widget's size, the font and the item's scale from the box fields, so those are set
 * before it runs. editProp fills a row from the dialog and hands it to applyProp, which writes the
 * changed columns to the title before it updates the item.
 */
#include "items/TextFieldItem.h"

#include "dialogs/LineEditBG.h"
#include "items/ItemGroup.h"

#include "mainwindow/MainWindow.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "items/ItemGeometry.h"
#include "items/ShapePainting.h"

#include <QGraphicsItemGroup>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>

#include <cmath>
#include <memory>

namespace vq {

namespace {

// Only the key's presence in the property map counts; it is stored with an empty value.
const char *const noFillKey = "NoFill";

} // namespace

TextFieldItem::TextFieldItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsProxyWidgetFileItem(view_, row, false, true, true, true, false)
{
    const QString typed = MainWindow::exists() ? MainWindow::instance()->textFieldValues.value(row.id) : QString();
    edit = new LineEditBG(typed, nullptr);
    postprocess();
    // Connected after the remembered text went in, so building the field does not write that text
    // back.
    connect(edit, &QLineEdit::textChanged, this, &TextFieldItem::slot_lineEdit_textChanged);
    refreshBackground();
    if (!penColor.isEmpty())
        setTextColor(edit, colorFromString(penColor));
    setWidget(edit);
    // Setting the widget takes its geometry again: the layout holds.
    postprocess();
    updateToolTip();
}

TextFieldItem::~TextFieldItem() = default;

void TextFieldItem::postprocess()
{
    // A height of 0 would make k below 0, and the width is divided by k.
    if (height <= 0)
        height = 1;
    // Without a view, or when m11 is zero, negative or not finite, the field is laid out at scale
    // 1.
    const double s = view ? view->transform().m11() : 1.0;
    int d = int(std::lround(height * (std::isfinite(s) && s > 0.0 ? s : 1.0)));
    if (d <= 0)
        d = 1;
    edit->setMinimumHeight(d);
    edit->setMaximumHeight(d);
    QFont font = edit->font();
    // With height 40 at view scale 2, d is 80 and the font gets 2000 / 32 - 4 = 58 pixels; for d
    // up to 10 the result is 3 or less and 4 is used.
    const int pixels = (25 * d) / 32 - 4;
    font.setPixelSize(pixels <= 3 ? 4 : pixels);
    edit->setFont(font);
    // Undoes the enlargement: d 80 for height 40 gives k 0.5, so a width of 200 is laid out as 400
    // and the transform below brings it back to 200.
    const double k = double(height) / d;
    const int w = qMax(1, int(std::lround(width / k)));
    // Through the proxy once the line edit is its widget: that places the item.
    if (widget() == edit) {
        // The proxy takes the size given, not the line edit's size hints.
        setMinimumSize(QSizeF(0, 0));
        setMaximumSize(QSizeF(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        setGeometry(QRectF(left, top, w, d));
    }
    else
        edit->setGeometry(left, top, w, d);
    setTransform(QTransform::fromScale(k, k));
    if (!group())
        setTransformOriginPoint(w * 0.5, d * 0.5);
}

void TextFieldItem::slot_lineEdit_textChanged(const QString &text)
{
    if (MainWindow::exists())
        MainWindow::instance()->textFieldValues.insert(id, text);
}

void TextFieldItem::setSize(int w, int h)
{
    // A width of 0 is still laid out at least one pixel wide, and postprocess raises a height
    // below 1. The title is not written here.
    width = qMax(0, w);
    height = h;
    postprocess();
}

void TextFieldItem::addMenuEntries()
{
    menu->addAction(tr("Vlastnosti..."), this, &TextFieldItem::editProp);
}

void TextFieldItem::fillAt(const QColor &color, double, double)
{
    const QString text = colorToString(color);
    if (text == brushColor)
        return;
    // The fill tool's colour test: the page scripts' lists of colours that
    // are filled only or never.
    const QRgb current = colorFromString(brushColor).rgba();
    if (!colorsSimilar(current, current))
        return;
    // Set before the refresh, which reads brushColor.
    brushColor = text;
    refreshBackground();
    if (openTitle)
        openTitle->setItemBrushColor(id, text);
}

void TextFieldItem::applyBackground(const QString &colorText)
{
    // A text that names no colour (a script's typo) leaves the background.
    const QColor color = colorFromString(colorText);
    if (!color.isValid())
        return;
    QPalette palette = edit->palette();
    // Only the palette's Base role changes, so the text colour stays; brushColor is left alone
    // too.
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(color));
    edit->setPalette(palette);
}

void TextFieldItem::refreshBackground()
{
    if (!brushColor.isEmpty())
        applyBackground(brushColor);
}

void TextFieldItem::setText(const QString &text)
{
    if (edit)
        edit->setText(text);
}

void TextFieldItem::setFieldText(QGraphicsProxyWidget *proxy, const QString &text)
{
    // A null proxy or one showing another kind of widget is passed over.
    if (auto *line = proxy ? qobject_cast<QLineEdit *>(proxy->widget()) : nullptr)
        line->setText(text);
}

QString TextFieldItem::fieldText(QGraphicsProxyWidget *proxy)
{
    const auto *line = proxy ? qobject_cast<QLineEdit *>(proxy->widget()) : nullptr;
    return line ? line->text() : QString();
}

void TextFieldItem::editProp()
{
    // The title's row, not the item's fields, is what the dialog starts from.
    FileItem row = VarnelFile::getItem(id);
    left = row.left;
    top = row.top;
    width = row.width;
    height = row.height;
    angle = row.angle;
    layer = row.layer;
    std::unique_ptr<ItemProp> prop(new ItemProp(row.id, QString(), nullptr, QString()));
    showGeometry(*prop, row);
    prop->enableHeight();
    prop->setColorsVisible(true);
    // The field shows no proportions box: the row's flag goes back as it came.
    prop->setKeepAspectRatio(row.keepAspectRatio);
    // Taken from the palette because the record's colour texts may be empty while the line edit
    // still shows some colour.
    const QPalette palette = edit->palette();
    prop->setBgColor(palette.color(QPalette::Base));
    prop->setPenColor(palette.color(QPalette::Text));
    const bool hadNoFill = row.hasProp(QLatin1String(noFillKey));
    if (hadNoFill)
        prop->checkNoFill();
    if (execDialog(prop.get()) != QDialog::Accepted)
        return;
    takeGeometry(*prop, row);
    row.keepAspectRatio = prop->keepAspectRatio();
    row.refPoint = prop->refPoint();
    row.brushColor = colorToString(prop->bgColor());
    row.penColor = colorToString(prop->penColor());
    const bool wantNoFill = prop->noFill();
    // The map is rewritten only when the box was switched; otherwise row.prop keeps its exact text
    // and applyProp finds nothing to write for it.
    if (wantNoFill != hadNoFill) {
        QMap<QString, QString> map = row.propMap();
        if (wantNoFill)
            map.insert(QLatin1String(noFillKey), QString());
        else
            map.remove(QLatin1String(noFillKey));
        row.setPropMap(map);
    }
    applyProp(row, true);
}

void TextFieldItem::applyProp(const FileItem &row, bool save)
{
    if (save && openTitle) {
        // Read before the first write, so that each column is compared with what the title held.
        const FileItem old = VarnelFile::getItem(row.id);
        // A row stored with ignoreMove keeps its saved position, though its other columns are
        // still written.
        if (!old.ignoreMove && (row.left != old.left || row.top != old.top))
            openTitle->setItemPos(row.id, row.left, row.top);
        if (row.width != old.width || row.height != old.height)
            openTitle->setItemSize(row.id, row.width, row.height);
        if (row.angle != old.angle)
            openTitle->setItemAngle(row.id, row.angle);
        if (row.layer != old.layer)
            openTitle->setItemLayer(row.id, row.layer);
        if (row.brushColor != old.brushColor)
            openTitle->setItemBrushColor(row.id, row.brushColor);
        if (row.penColor != old.penColor)
            openTitle->setItemPenColor(row.id, row.penColor);
        if (row.keepAspectRatio != old.keepAspectRatio)
            openTitle->setItemKeepAspectRatio(row.id, row.keepAspectRatio);
        if (row.prop != old.prop)
            openTitle->setItemProp(row.id, row.prop);
    }
    QGraphicsItemGroup *itemGroup = group();
    // The item leaves its group while it changes, so that postprocess finds no group and sets the
    // rotation origin to the box's centre. The group pointer was taken beforehand, as group()
    // returns null once the item is out.
    if (itemGroup) {
        itemGroup->removeFromGroup(this);
        setTransformOriginKeepPos(this, boundingRect().center());
    }
    prepareGeometryChange();
    if (!ignoreMove) {
        left = row.left;
        top = row.top;
    }
    width = row.width;
    height = row.height;
    // Needs the new box fields from above, and comes before the rotation because it sets the
    // transform and its origin anew.
    postprocess();
    angle = row.angle;
    refPoint = row.refPoint;
    rotateItemAtRefPoint(this, refPoint, -angle);
    if (row.layer != layer) {
        layer = row.layer;
        setZValue(layer);
    }
    if (row.brushColor != brushColor) {
        brushColor = row.brushColor;
        refreshBackground();
    }
    if (row.penColor != penColor) {
        penColor = row.penColor;
        setTextColor(edit, colorFromString(penColor));
    }
    keepAspectRatio = row.keepAspectRatio;
    prop = row.prop;
    updateToolTip();
    if (itemGroup) {
        // The origin goes back to the corner before the item rejoins, since postprocess sets a
        // centre origin only for items outside a group.
        setTransformOriginKeepPos(this, QPointF(0.0, 0.0));
        itemGroup->addToGroup(this);
        if (ItemGroup *pageGroup = dynamic_cast<ItemGroup *>(itemGroup))
            pageGroup->updateRacks();
    } else {
        updateRacks();
    }
}

void TextFieldItem::applyBgColor()
{
    refreshBackground();
}

} // namespace vq

#include "moc_TextFieldItem.cpp"
