#include "props/ItemProp.h"
#include "ui_ItemProp.h"

#include "app/ComboBoxHook.h"
#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "props/FillPageComboBox.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemPropContent.h"
#include "props/RefPoint.h"
#include "props/SnapFields.h"
#include "titledb/FilePage.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "util/TabOrderByLayout.h"

#include <QColorDialog>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QStyle>

#include <cmath>

namespace vq {

ItemProp::ItemProp(int itemId, const QString &folder_, QString *lastFolder_,
                   const QString &fileFilter_)
    : QDialog(nullptr), folder(folder_), lastFolder(lastFolder_),
      fileFilter(fileFilter_.isEmpty() ? tr("Soubory (*.*)") : fileFilter_)
{
    mainWindow = MainWindow::instance();
    ui = new Ui::ItemProp;
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    lastWidth = ui->width->value();
    lastHeight = ui->height->value();
    penLabelText = ui->labelPenColor->text();
    ui->id->setValue(itemId);

    setNameVisible(false);
    setPrevImgVisible(false);
    setSrcVisible(false);
    setJumpVisible(false);
    setDescVisible(false);
    setScriptIdVisible(false);
    setColorsVisible(false);
    setZoomVisible(false);
    setOutlineVisible(false);
    setPosterVisible(false);
    ui->cbKeepAspectRatio->setChecked(false);
    ui->cbKeepAspectRatio->hide();
    for (QWidget *widget : {static_cast<QWidget *>(ui->labelContent), static_cast<QWidget *>(ui->cbResizeProp),
                            static_cast<QWidget *>(ui->butBgColorReset)})
        widget->hide();
    SnapFields::hide(ui);
    setGifVisible(false);
    setSCIIVisible(false);

    scriptIdTextColor = ui->scriptId->palette().color(QPalette::Text);
    numeratorTextColor = ui->zoomNumerator->palette().color(QPalette::Text);
    denominatorTextColor = ui->zoomDenominator->palette().color(QPalette::Text);
    percentTextColor = ui->zoomPercent->palette().color(QPalette::Text);

    refPointButton = new RefPoint(this);
    refPointButton->setObjectName(QStringLiteral("refPointButton"));
    refPointButton->setFocusPolicy(Qt::NoFocus);
    refPointButton->setMode(1);
    ui->gridLayout->addWidget(refPointButton, 2, 2, 2, 1);

    ui->butFolder->setIcon(style()->standardIcon(QStyle::SP_DirIcon));

    setTabOrderByLayout(this, nullptr);
    adjustSize();

    connect(ui->zoomNumerator, &QLineEdit::textEdited, this, &ItemProp::zoomFractionEdited);
    connect(ui->zoomDenominator, &QLineEdit::textEdited, this, &ItemProp::zoomFractionEdited);
    connect(ui->butBgColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &ItemProp::setBgColor);
    connect(ui->butPenColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &ItemProp::setPenColor);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &ItemProp::slot_butOK_clicked);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ItemProp::~ItemProp()
{
    delete srcFile;
    delete posterFile;
    delete content;
    delete ui;
}

QString ItemProp::titleFolder()
{
    return titlecontext::docFolderPath(titlecontext::homeMode != 0);
}

// ---- groups

void ItemProp::setNameVisible(bool visible)
{
    ui->nameLabel->setVisible(visible);
    ui->name->setVisible(visible);
}

void ItemProp::setDescVisible(bool visible)
{
    ui->descLabel->setVisible(visible);
    ui->desc->setVisible(visible);
}

void ItemProp::setPrevImgVisible(bool visible)
{
    ui->prevImgLabel->setVisible(visible);
    ui->prevImg->setVisible(visible);
    ui->selPrevImg->setVisible(visible);
}

void ItemProp::setSrcVisible(bool visible)
{
    ui->srcLabel->setVisible(visible);
    ui->src->setVisible(visible);
    ui->selSrc->setVisible(visible);
    on_src_textChanged();
}

void ItemProp::setSelSrcVisible(bool visible)
{
    ui->selSrc->setVisible(visible);
}

void ItemProp::setJumpVisible(bool visible)
{
    for (QWidget *widget : {static_cast<QWidget *>(ui->pgOrdLabel), static_cast<QWidget *>(ui->rbJmpHistPg),
                            static_cast<QWidget *>(ui->rbJmpPrevPg), static_cast<QWidget *>(ui->rbJmpPgOrd),
                            static_cast<QWidget *>(ui->comboBoxPgOrd)})
        widget->setVisible(visible);
}

void ItemProp::setScriptIdVisible(bool visible)
{
    ui->scriptIdLabel->setVisible(visible);
    ui->scriptId->setVisible(visible);
}

void ItemProp::setColorsVisible(bool visible)
{
    for (QWidget *widget : {static_cast<QWidget *>(ui->labelBgColor), static_cast<QWidget *>(ui->butBgColor),
                            static_cast<QWidget *>(ui->labelPenColor), static_cast<QWidget *>(ui->butPenColor),
                            static_cast<QWidget *>(ui->butBgColorDropper),
                            static_cast<QWidget *>(ui->butPenColorDropper)})
        widget->setVisible(visible);
}

void ItemProp::setBgColorVisible(bool colour, bool reset)
{
    ui->labelBgColor->setVisible(colour);
    ui->butBgColor->setVisible(colour);
    ui->butBgColorDropper->setVisible(colour);
    ui->butBgColorReset->setVisible(reset);
}

void ItemProp::setOutlineVisible(bool visible)
{
    ui->labelPenColor->setText(visible ? tr("Barva obrysu:") : penLabelText);
    ui->labelPenWidth->setVisible(visible);
    ui->penWidth->setVisible(visible);
}

void ItemProp::setZoomVisible(bool visible)
{
    for (QWidget *widget : {static_cast<QWidget *>(ui->zoomLabel1), static_cast<QWidget *>(ui->zoomLabel2),
                            static_cast<QWidget *>(ui->zoomLabel3), static_cast<QWidget *>(ui->zoomNumerator),
                            static_cast<QWidget *>(ui->zoomDenominator), static_cast<QWidget *>(ui->zoomPercent),
                            static_cast<QWidget *>(ui->cbVertScrollbar),
                            static_cast<QWidget *>(ui->cbHorizScrollbar)})
        widget->setVisible(visible);
}

void ItemProp::setPosterVisible(bool visible)
{
    ui->posterLabel->setVisible(visible);
    ui->poster->setVisible(visible);
    ui->selPoster->setVisible(visible);
    ui->resetPoster->setVisible(visible);
}

void ItemProp::hideAngle()
{
    ui->labelAngle->hide();
    ui->angle->hide();
}

ItemPropContent *ItemProp::contentWidget(bool withScrollBarBoxes)
{
    if (!content) {
        content = new ItemPropContent(withScrollBarBoxes);
        content->setObjectName(QStringLiteral("content"));
    }
    return content;
}

void ItemProp::showContent(bool withScrollBarBoxes)
{
    ui->labelContent->show();
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    ui->gridLayout->getItemPosition(ui->gridLayout->indexOf(ui->labelContent), &row, &column, &rowSpan,
                                    &columnSpan);
    ui->gridLayout->addWidget(contentWidget(withScrollBarBoxes), row, 1);
    content->show();
}

void ItemProp::disablePos()
{
    ui->left->setEnabled(false);
    ui->top->setEnabled(false);
}

void ItemProp::enableHeight()
{
    ui->height->setEnabled(true);
}

void ItemProp::disableSrc()
{
    ui->src->setEnabled(false);
    ui->selSrc->setEnabled(false);
}

// ---- position, size, rotation, layer

int ItemProp::left() const { return ui->left->value(); }
int ItemProp::top() const { return ui->top->value(); }
void ItemProp::setLeft(int value) { ui->left->setValue(value); }
void ItemProp::setTop(int value) { ui->top->setValue(value); }
int ItemProp::itemWidth() const { return ui->width->value(); }
int ItemProp::itemHeight() const { return ui->height->value(); }
int ItemProp::angle() const { return ui->angle->value(); }
void ItemProp::setAngle(int value) { ui->angle->setValue(value); }
int ItemProp::layer() const { return ui->layer->value(); }
void ItemProp::setLayer(int value) { ui->layer->setValue(value); }
int ItemProp::refPoint() const { return refPointButton->refPoint(); }
void ItemProp::setItemWidthMinimum(int value) { ui->width->setMinimum(value); }
void ItemProp::setItemHeightMinimum(int value) { ui->height->setMinimum(value); }

// The last value is stored first, so the change moves no position field.
void ItemProp::setSizeQuietly(QSpinBox *box, int value)
{
    int &last = box == ui->width ? lastWidth : lastHeight;
    last = qBound(box->minimum(), value, box->maximum());
    const bool guarded = sizeGuard;
    sizeGuard = true;
    box->setValue(value);
    sizeGuard = guarded;
    last = box->value();
}

void ItemProp::setItemWidth(int value) { setSizeQuietly(ui->width, value); }
void ItemProp::setItemHeight(int value) { setSizeQuietly(ui->height, value); }

void ItemProp::on_width_valueChanged(int w)
{
    if (!sizeGuard && ui->cbResizeProp->isChecked() && aspectSize.width() > 0 && aspectSize.height() > 0) {
        sizeGuard = true;
        ui->height->setValue(int(std::lround(double(w) * aspectSize.height() / aspectSize.width())));
        sizeGuard = false;
    }
    const int column = refPoint() % 3;
    if (refPoint() <= 8) {
        if (column == 2)
            ui->left->setValue(ui->left->value() + lastWidth - w);
        else if (column == 1)
            ui->left->setValue(ui->left->value() + lastWidth / 2 - w / 2);
    }
    lastWidth = w;
}

void ItemProp::on_height_valueChanged(int h)
{
    if (!sizeGuard && ui->cbResizeProp->isChecked() && aspectSize.width() > 0 && aspectSize.height() > 0) {
        sizeGuard = true;
        ui->width->setValue(int(std::lround(double(h) * aspectSize.width() / aspectSize.height())));
        sizeGuard = false;
    }
    const int row = refPoint() / 3;
    if (row == 1)
        ui->top->setValue(ui->top->value() + lastHeight / 2 - h / 2);
    else if (row == 2)
        ui->top->setValue(ui->top->value() + lastHeight - h);
    lastHeight = h;
}

void ItemProp::setAspectSize(const QSize &size, bool fixed)
{
    aspectSize = size;
    aspectFixed = fixed;
    ui->cbResizeProp->show();
}

void ItemProp::on_cbResizeProp_toggled(bool on)
{
    if (on && !aspectFixed && ui->width->value() >= 1 && ui->height->value() >= 1)
        aspectSize = QSize(ui->width->value(), ui->height->value());
}

bool ItemProp::keepAspectRatio() const { return ui->cbResizeProp->isChecked(); }

void ItemProp::setKeepAspectRatio(bool on)
{
    ui->cbResizeProp->setChecked(on);
}

bool ItemProp::keepsLayoutSize() const { return ui->cbKeepAspectRatio->isChecked(); }

void ItemProp::setKeepLayoutSize(bool on)
{
    ui->cbKeepAspectRatio->setChecked(on);
    ui->cbKeepAspectRatio->show();
}

bool ItemProp::noFill() const { return ui->cbNoFill->isChecked(); }
void ItemProp::checkNoFill() { ui->cbNoFill->setChecked(true); }

// ---- name, description, outline, script id

QString ItemProp::name() const { return ui->name->text(); }
void ItemProp::setName(const QString &text) { ui->name->setText(text); }
QString ItemProp::desc() const { return ui->desc->toPlainText(); }
void ItemProp::setDesc(const QString &text) { ui->desc->setPlainText(text); }
int ItemProp::penWidth() const { return ui->penWidth->value(); }
void ItemProp::setPenWidth(int width) { ui->penWidth->setValue(width); }

int ItemProp::scriptId() const
{
    bool ok = false;
    const int id = ui->scriptId->text().toInt(&ok);
    return ok && id >= 0 ? id : 0;
}

void ItemProp::setScriptId(int id)
{
    ui->scriptId->setText(id < 1 ? QString() : QString::number(id));
}

void ItemProp::on_scriptId_textEdited(const QString &text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    const bool wrong = !text.isEmpty() && (!ok || id < 1);
    setTextColor(ui->scriptId, wrong ? QColor(Qt::red) : scriptIdTextColor);
}

// ---- colours

void ItemProp::setBgColor(const QColor &color)
{
    chosenBgColor = color;
    ui->butBgColor->setStyleSheet(QStringLiteral("background: ")
                                  + (color.isValid() ? color.name() : QStringLiteral("white")));
}

void ItemProp::setPenColor(const QColor &color)
{
    chosenPenColor = color;
    ui->butPenColor->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void ItemProp::on_butBgColor_clicked()
{
    const QColor chosen = prompts::getColor(chosenBgColor, this, tr("Zvol barvu pozadí"),
                                               QColorDialog::ShowAlphaChannel);
    if (chosen.isValid())
        setBgColor(chosen);
}

void ItemProp::on_butPenColor_clicked()
{
    const QColor chosen = prompts::getColor(chosenPenColor, this, tr("Zvol barvu pera"),
                                               QColorDialog::ShowAlphaChannel);
    if (chosen.isValid())
        setPenColor(chosen);
}

void ItemProp::on_butBgColorReset_clicked()
{
    setBgColor(QColor());
}

// ---- jump

QList<int> ItemProp::fillPageCombo(QComboBox *box)
{
    return fillPageComboBox(box);
}

void ItemProp::setJump(int value)
{
    jumpValue = value;
    ui->comboBoxPgOrd->clear();
    pageIds = fillPageCombo(ui->comboBoxPgOrd);
    // Exclusive radio buttons are unticked one by one with their
    // exclusivity off.
    for (QRadioButton *button : {ui->rbJmpHistPg, ui->rbJmpPrevPg, ui->rbJmpPgOrd}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    if (value == -999) {
        ui->rbJmpHistPg->setChecked(true);
    } else if (value == -1) {
        ui->rbJmpPrevPg->setChecked(true);
    } else {
        const int pageId = openTitle ? openTitle->pageIdByOrd(value) : -1;
        if (pageId >= 0) {
            int index = pageIds.indexOf(pageId);
            if (index < 0) {
                pageIds.append(pageId);
                ui->comboBoxPgOrd->addItem(openTitle->pageLabelById(pageId));
                index = pageIds.size() - 1;
            }
            ui->rbJmpPgOrd->setChecked(true);
            ui->comboBoxPgOrd->setCurrentIndex(index);
        }
    }
    ui->comboBoxPgOrd->setEnabled(ui->rbJmpPgOrd->isChecked());
}

int ItemProp::jump() const
{
    if (ui->rbJmpHistPg->isChecked())
        return -999;
    if (ui->rbJmpPrevPg->isChecked())
        return -1;
    if (ui->rbJmpPgOrd->isChecked()) {
        const int index = ui->comboBoxPgOrd->currentIndex();
        if (index < 0 || index >= pageIds.size() || !openTitle)
            return -1;
        return openTitle->pageOrd(pageIds.at(index));
    }
    return jumpValue;
}

void ItemProp::on_rbJmpPgOrd_toggled(bool checked)
{
    ui->comboBoxPgOrd->setEnabled(checked);
}

// ---- snapping

void ItemProp::setSnap(int mark, int target, const QString &accept, const QString &revoke)
{
    SnapFields::set(ui, mark, target, accept, revoke);
    on_snapMark_valueChanged(ui->snapMark->value());
}

void ItemProp::on_snapMark_valueChanged(int mark)
{
    SnapFields::showRules(ui, mark > 0);
}

void ItemProp::getSnap(int &mark, int &target, int &accept, int &revoke, int &acceptScript,
                       int &revokeScript) const
{
    SnapFields::get(ui, mark, target, accept, revoke, acceptScript, revokeScript);
}

// ---- content shift

void ItemProp::contentShift(int &left, int &top, bool &noHorizontalScrollBar, bool &noVerticalScrollBar)
{
    contentWidget(true)->contentShift(left, top, noHorizontalScrollBar, noVerticalScrollBar);
}

void ItemProp::setContentShift(int left, int top, bool noHorizontalScrollBar, bool noVerticalScrollBar)
{
    contentWidget(true)->setContentShift(left, top, noHorizontalScrollBar, noVerticalScrollBar);
}

// ---- OK

void ItemProp::slot_butOK_clicked()
{
    if ((srcKind == 1 || srcKind == 3) && isSrcChanged()) {
        const QString text = ui->src->text();
        if (srcFile) {
            if (QFileInfo(srcFile->fileName()).fileName() == text) {
                accept();
                return;
            }
            closeSrcFile();
        }
        if (srcKind == 3 && text.contains(QLatin1String("://"))) {
            accept();
            return;
        }
        if (openSrcFile(srcPathForOpening(text)))
            accept();
        return;
    }
    accept();
}

bool ItemProp::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void ItemProp::showEvent(QShowEvent *event)
{
    // The dialog's own least width keeps the layout from raising it: the
    // content row of a web item, added once the dialog had its size, would
    // be squeezed below its texts.
    const QSize least = layout()->minimumSize();
    setMinimumSize(minimumSize().expandedTo(least));
    resize(size().expandedTo(least));
    QDialog::showEvent(event);
}

} // namespace vq

#include "moc_ItemProp.cpp"
