/*
 * Fills a form with a link's values, reacts while they are edited and returns them through
 * getters. A size change runs its slot, which may set the other size from ratioSize and then
 * shifts left or top so that the chosen reference point stays put. The setters and the picture
 * choice share updating with these slots, to change sizes without coupling them. Source and page
 * are left to VQItemSrc.
 */
#include "props/VQItemProp.h"
#include "ui_VQItemProp.h"

#include "app/AppWindow.h"
#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "net/NetUtils.h"
#include "props/PrevImgFile.h"
#include "props/RefPoint.h"
#include "props/VQItemSrc.h"
#include "titledb/TitleContext.h"
#include "util/FileFacts.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/TabOrderByLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>

#include <cmath>

namespace vq {

VQItemProp::VQItemProp(int itemId_, const QString &source, const QString &options)
    : QDialog(prompts::dialogParent()), ui(new Ui::VQItemProp), itemId(itemId_)
{
    ui->setupUi(this);
    if (appwindow::exists())
        floatkeyboard::setupButton(ui->keybButton, false);
    // The size slots shift the position by the difference from these values, so they must match
    // the fields before the first change. The slots also ask refPointChooser, so no size may
    // change before it is made.
    lastWidth = ui->width->value();
    lastHeight = ui->height->value();
    ui->id->setValue(itemId);
    setPrevImgVisible(false);
    ui->cbResizeProp->hide();
    refPointChooser = new RefPoint(this);
    refPointChooser->setObjectName(QStringLiteral("refPoint"));
    refPointChooser->setFocusPolicy(Qt::NoFocus);
    refPointChooser->setMode(1);
    ui->gridLayout->addWidget(refPointChooser, 2, 2, 2, 1);
    itemSrc = new VQItemSrc(ui->src, ui->selSrc, ui->butFolder, ui->cbPage, ui->cbOpenReplace, source, options, this);
    setTabOrderByLayout(this, nullptr);
    adjustSize();
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

VQItemProp::~VQItemProp()
{
    delete itemSrc;
    delete ui;
}

QString VQItemProp::titleFolder()
{
    return titlecontext::docFolderPath(titlecontext::homeMode != 0);
}

// ---- fields

void VQItemProp::setLeft(int value) { ui->left->setValue(value); }
void VQItemProp::setTop(int value) { ui->top->setValue(value); }
void VQItemProp::setAngle(int value) { ui->angle->setValue(value); }
void VQItemProp::setLayer(int value) { ui->layer->setValue(value); }
void VQItemProp::setName(const QString &text) { ui->name->setText(text); }

// For a value in the field's range, setting lastWidth first makes the slot's shift zero, and
// updating keeps it from touching the height.
void VQItemProp::setItemWidth(int value)
{
    lastWidth = value;
    updating = true;
    ui->width->setValue(value);
    updating = false;
}

void VQItemProp::setItemHeight(int value)
{
    lastHeight = value;
    updating = true;
    ui->height->setValue(value);
    updating = false;
}

int VQItemProp::left() const { return ui->left->value(); }
int VQItemProp::top() const { return ui->top->value(); }
int VQItemProp::itemWidth() const { return ui->width->value(); }
int VQItemProp::itemHeight() const { return ui->height->value(); }
int VQItemProp::angle() const { return ui->angle->value(); }
int VQItemProp::layer() const { return ui->layer->value(); }
QString VQItemProp::name() const { return ui->name->text(); }
int VQItemProp::refPoint() const { return refPointChooser->refPoint(); }

void VQItemProp::getSource(QString &source, QString &options)
{
    itemSrc->getSource(source, options);
}

void VQItemProp::setPrevImgVisible(bool visible)
{
    ui->prevImgLabel->setVisible(visible);
    ui->prevImg->setVisible(visible);
    ui->selPrevImg->setVisible(visible);
}

void VQItemProp::setAspectSize(const QSize &size, bool fromPicture)
{
    ratioSize = size;
    ratioFromPicture = fromPicture;
    ui->cbResizeProp->show();
}

bool VQItemProp::resizeProp() const { return ui->cbResizeProp->isChecked(); }
// A minimum above the current width raises the value, and on_width_valueChanged then runs as for a
// typed width.
void VQItemProp::setItemWidthMinimum(int value) { ui->width->setMinimum(value); }
void VQItemProp::setItemHeightMinimum(int value) { ui->height->setMinimum(value); }

void VQItemProp::hideAngle()
{
    ui->labelAngle->hide();
    ui->angle->hide();
}

// ---- preview picture

void VQItemProp::setPrevImg(bool home, const QString &picture, const QString &createdBy)
{
    prevImgChanged = false;
    QSize size(0, 0);
    if (picture.startsWith(QLatin1String(":/"))) {
        shownPrevImg = picture;
        size = QPixmap(picture).size();
    } else {
        QString relative = picture;
        const bool fromHome = NetUtils::isItemFileInHome(home, relative, createdBy);
        // Only a file inside the title's folder counts; a path that leaves
        // it is a missing picture and nothing is read.
        const QString file =
            relative.isEmpty() ? QString() : PrevImgFile::inside(titlecontext::docFolderPath(fromHome), relative);
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            shownPrevImg = QFileInfo(file).fileName();
            size = imageFileSize(file);
        } else {
            shownPrevImg.clear();
        }
    }
    // A picture without a readable size counts as 1 x 1, because the slots couple the sizes only
    // when both sides of ratioSize are positive.
    if (size.width() < 1 || size.height() < 1)
        size = QSize(1, 1);
    ui->prevImg->setText(shownPrevImg);
    setAspectSize(size, true);
    setPrevImgVisible(true);
}

int VQItemProp::prevImg(QString &relative, QString &full) const
{
    const QString text = ui->prevImg->text();
    // Both tests are needed: the flag catches a picture chosen by the button, the comparison a
    // name typed into the field.
    if (!prevImgChanged && text == shownPrevImg)
        return 0;
    return PrevImgFile::decode(text, titleFolder(), relative, full);
}

void VQItemProp::on_selPrevImg_clicked()
{
    const QString imported = PrevImgFile::chooseAndImport(this);
    if (imported.isEmpty())
        return;
    prevImgChanged = true;
    ui->prevImg->setText(QDir::toNativeSeparators(imported));
    // This stops only the coupling of the two sizes; the slots still run and move the position by
    // the reference point.
    updating = true;
    const QString stored = PrevImgFile::inside(titleFolder() + QStringLiteral("images"), imported);
    const QSize size = stored.isEmpty() ? QSize(-1, -1) : imageFileSize(stored);
    if (size.width() >= 1 && size.height() >= 1) {
        ratioSize = size;
        ratioFromPicture = true;
    } else {
        // The old ratioSize stays, but ticking the box may now replace it with the fields' own
        // proportions.
        ratioFromPicture = false;
    }
    // Wide pictures are brought down to a width of 400 with the height in proportion, cut to a
    // whole number: 1000 x 333 gives 400 x 133.
    if (size.width() > 400) {
        ui->width->setValue(400);
        ui->height->setValue(int(size.height() * 400.0 / size.width()));
    } else {
        ui->width->setValue(size.width());
        ui->height->setValue(size.height());
    }
    updating = false;
}

// ---- proportions and the reference point

void VQItemProp::on_width_valueChanged(int w)
{
    // The flag keeps the height's slot from setting the width back. With a 3:1 ratio a typed 10
    // gives height 3, which would turn the 10 into 9.
    if (!updating && ui->cbResizeProp->isChecked() && ratioSize.width() > 0 && ratioSize.height() > 0) {
        updating = true;
        ui->height->setValue(int(std::lround(double(w) * ratioSize.height() / ratioSize.width())));
        updating = false;
    }
    // Points 2, 5 and 8 hold the right edge: left 100 and width 50 to 80 gives left 70, so the
    // edge stays at 150. Points 1, 4 and 7 hold the middle, and there each width is halved by
    // itself: steps 50, 51, 52 shift by 0 and then -1, while halving the differences would lose
    // both steps.
    const int r = refPoint();
    if (r == 2 || r == 5 || r == 8)
        ui->left->setValue(ui->left->value() + lastWidth - w);
    else if (r == 1 || r == 4 || r == 7)
        ui->left->setValue(ui->left->value() + lastWidth / 2 - w / 2);
    // Comes after the shift, which needs the previous width.
    lastWidth = w;
}

void VQItemProp::on_height_valueChanged(int h)
{
    if (!updating && ui->cbResizeProp->isChecked() && ratioSize.width() > 0 && ratioSize.height() > 0) {
        updating = true;
        ui->width->setValue(int(std::lround(double(h) * ratioSize.width() / ratioSize.height())));
        updating = false;
    }
    // Here the rows count: 3 to 5 hold the middle, 6 to 8 the bottom edge. With point 6, top 40
    // and height 20 to 30 gives top 30, so the bottom stays at 60.
    const int r = refPoint();
    if (r == 3 || r == 4 || r == 5)
        ui->top->setValue(ui->top->value() + lastHeight / 2 - h / 2);
    else if (r == 6 || r == 7 || r == 8)
        ui->top->setValue(ui->top->value() + lastHeight - h);
    lastHeight = h;
}

void VQItemProp::on_cbResizeProp_toggled(bool checked)
{
    // Ticking the box freezes the proportions the fields have now, unless a picture's own are in
    // use. A zero size leaves the earlier ratio.
    if (checked && !ratioFromPicture && ui->width->value() > 0 && ui->height->value() > 0)
        ratioSize = QSize(ui->width->value(), ui->height->value());
}

bool VQItemProp::event(QEvent *event)
{
    // The help object sees each event first; its result is not used, so the dialog handles the
    // event as well.
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_VQItemProp.cpp"
