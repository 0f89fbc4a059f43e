/*
 * Shows one page of the open title in a form and writes back what differs when OK is pressed. The
 * constructor looks the page up in the title's cache and fills the fields, or disables them when
 * there is no such page. Filling them already runs some of the on_ slots, which setupUi connects
 * by name, so the order of the set calls matters. The write methods compare the form with a copy
 * of the stored page and call a setter only on a difference. Two flags gathered on the way decide
 * whether the page views and the quick panel are refreshed.
 */
#include "props/PageProp.h"
#include "ui_PageProp.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "lists/PageExerciseTypes.h"
#include "lists/ShowExcListSelType.h"
#include "mainwindow/MainWindow.h"
#include "props/PagePropSetScale.h"
#include "titledb/FilePage.h"
#include "titledb/ScaleText.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"
#include "util/ColorText.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QList>
#include <QMenu>
#include <QPainter>

namespace vq {

namespace {

constexpr int pagePropIconSide = 64;
// The category whose pages with an icon are jump buttons of the quick panel.
constexpr int pagePropQuickPanelCategory = 5;

// Null without an open title or when the cache has no such page; callers test for it. The pointer
// leads into the title's own data, so do not keep using it across a setter call.
const FilePage *pagePropCachedPage(int pageId)
{
    return openTitle ? openTitle->cachedPage(pageId) : nullptr;
}

// The default spacing of a grid kind that has no size of its own.
int pagePropDefaultGridSize(int kind)
{
    return kind == 1 ? 40 : kind == 2 ? 10 : 0;
}

// A picture chosen as a page icon, decoded only while its header tells a
// size within the program's picture limit, and refused when what was decoded
// is larger all the same (an icon file may hold a picture of another size
// than its header says). Null when refused or not a picture.
QImage pagePropReadIconFile(const QString &path)
{
    const QSize limit = maxImageSize();
    // A reader that cannot tell the size returns an invalid QSize of -1 x -1, which fails the test
    // for positive sides, as does the 0 x 0 of a null image after a failed read.
    const auto fits = [&limit](const QSize &size) {
        return size.width() > 0 && size.height() > 0 && size.width() <= limit.width()
               && size.height() <= limit.height();
    };
    QImageReader reader(path);
    if (!fits(reader.size()))
        return QImage();
    const QImage image = reader.read();
    return fits(image.size()) ? image : QImage();
}

} // namespace

PageProp::PageProp(int id) : QDialog(nullptr), ui(new Ui::PageProp)
{
    ui->setupUi(this);
    iconChanged = false;
    scaleTextColor = QColor();
    ui->pgId->setText(QString::number(id));
    floatkeyboard::setupButton(ui->keybButton, false);
    // Taken while the field still has its normal colour; slot_enabButOK may turn the text red and
    // needs this one to turn it back.
    scaleTextColor = ui->scale->palette().color(QPalette::Current, QPalette::Text);
    const FilePage *page = pagePropCachedPage(id);
    if (page) {
        // Set before showPage, which asks the title for the icon and the effective size through
        // this member.
        pageId = id;
        showPage(*page);
    } else {
        pageId = -1;
        disableMissingPage();
    }
    // Called by hand, because a text set from code does not emit textEdited; that signal reports
    // typing only.
    slot_enabButOK();
    ui->butOK->setFocus(Qt::OtherFocusReason);
    connect(ui->scale, &QLineEdit::textEdited, this, &PageProp::slot_enabButOK);
}

PageProp::~PageProp()
{
    delete ui;
}

// Meant to run once, from the constructor: it appends to the window title and to the combo box
// lists, so a second call would double them.
void PageProp::showPage(const FilePage &page)
{
    const bool subPage = page.masterId >= 1;
    if (subPage) {
        // A sub-page is labelled with its master's number and its own suffix; its own number
        // stands in when the master is not cached.
        const FilePage *master = pagePropCachedPage(page.masterId);
        setWindowTitle(windowTitle() + QLatin1Char(' ') + openTitle->pageLabel(master ? master->ord : page.ord)
                       + QLatin1Char(' ') + page.sub);
        for (QWidget *widget : QList<QWidget *>{ui->labCat, ui->cbCat, ui->exc, ui->hidden})
            widget->hide();
    } else {
        setWindowTitle(windowTitle() + QLatin1Char(' ') + openTitle->pageLabel(page.ord));
    }
    // Has to come before exc is set, since ticking that box splits this text at the first '#'. An
    // exercise page stored as "Verbs#abc" ends up with the name "Verbs" and the type "abc".
    ui->name->setText(page.name);
    ui->cbCat->addItems(VarnelFile::getCategoryNames());
    // A category number beyond the offered list leaves the box without a current entry, which
    // writeCategory takes as no change.
    ui->cbCat->setCurrentIndex(page.catId);
    showGrid(page);
    ui->labelIcon->setPixmap(iconPixmap(openTitle->pageIcon(pageId)));
    ui->scale->setText(page.scaleText());
    ui->unit->setText(page.unit);
    ui->prec->setValue(page.scaleDecimals());
    // A page without a size of its own shows the size it takes from the title.
    const QSize effective = openTitle->pageSize(pageId);
    // With a page width of 0 and an effective width of 800 the box shows 800 and defaultWidth
    // becomes 800. writeSize turns an untouched 800 back into 0, so the page goes on following the
    // title. -1 marks a size of the page's own.
    if (page.width >= 1) {
        ui->width->setValue(page.width);
        defaultWidth = -1;
    } else {
        ui->width->setValue(effective.width());
        defaultWidth = effective.width();
    }
    if (page.height >= 1) {
        ui->height->setValue(page.height);
        defaultHeight = -1;
    } else {
        ui->height->setValue(effective.height());
        defaultHeight = effective.height();
    }
    ui->fitHeight->setValue(page.fitHeight);
    ui->exc->setChecked(page.exc != 0);
    ui->hidden->setChecked(page.hidden);
    for (QWidget *widget : QList<QWidget *>{ui->cbCat, ui->butSelectIcon, ui->exc, ui->hidden})
        widget->setEnabled(false);
}

// Kind numbers double as combo box indexes, so the menu's entries, less separators and background
// colours, have to come in kind order. writeGrid relies on the same match when it turns the index
// back into a kind.
void PageProp::showGrid(const FilePage &page)
{
    const QString colourPrefix = QStringLiteral("actionGridBgCol");
    if (QMenu *menu = MainWindow::instance()->gridMenu()) {
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && !action->objectName().startsWith(colourPrefix))
                ui->cbGrid->addItem(action->text());
        }
    }
    const int kind = page.gridKind();
    int size = page.gridSize();
    const bool colour = kind >= 3 && kind <= 6;
    // A grid the dialog cannot show (written by something else) is kept as
    // it is, like a background colour.
    const bool unknown = kind < 0 || kind > 6 || size < 0 || size > 255;
    int index = kind;
    if (unknown || (colour && page.sub.isEmpty())) {
        // The blank extra entry carries true as its data. writeGrid knows it by that and leaves
        // the stored grid alone while it is selected.
        ui->cbGrid->addItem(QString(), true);
        index = ui->cbGrid->count() - 1;
    } else if (colour) {
        // Sub-pages have no background colour of their own.
        index = 0;
    }
    if (size == 0)
        size = pagePropDefaultGridSize(kind);
    // The order counts: selecting entry 1 or 2 runs on_cbGrid_currentIndexChanged, which enables
    // the spacing and fills in the default. The stored size therefore goes in last: kind 1 with
    // size 25 gets 40 first, then 25.
    ui->sbGrid->setEnabled(false);
    ui->cbGrid->setCurrentIndex(index);
    ui->sbGrid->setValue(size);
}

void PageProp::disableMissingPage()
{
    for (QWidget *widget : QList<QWidget *>{ui->name, ui->cbCat, ui->cbGrid, ui->butSelectIcon, ui->scale, ui->unit,
                                            ui->prec, ui->width, ui->height, ui->fitHeight, ui->exc,
                                            ui->hidden})
        widget->setEnabled(false);
}

bool PageProp::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

// OK needs both an existing page and a valid scale; blanks around the scale do not count against
// it.
void PageProp::slot_enabButOK()
{
    const bool valid = isValidScaleText(ui->scale->text().trimmed());
    setTextColor(ui->scale, valid ? scaleTextColor : QColor(Qt::red));
    ui->butOK->setEnabled(pageId != -1 && valid);
}

void PageProp::on_cbGrid_currentIndexChanged(int index)
{
    if (index == 1 || index == 2) {
        ui->sbGrid->setEnabled(true);
        ui->sbGrid->setValue(pagePropDefaultGridSize(index));
    } else {
        ui->sbGrid->setEnabled(false);
    }
}

// Moves the exercise type between the name and its own field. Ticking turns "Verbs#abc" into
// "Verbs" and "abc"; unticking joins them again, replacing whatever followed a '#' in the name.
void PageProp::on_exc_toggled(bool checked)
{
    ui->excType->setEnabled(checked);
    ui->butExcType->setEnabled(checked);
    const QString name = ui->name->text();
    const int hash = name.indexOf(QLatin1Char('#'));
    if (checked) {
        if (hash >= 0) {
            ui->excType->setText(name.mid(hash + 1));
            ui->name->setText(name.left(hash));
        }
    } else if (!ui->excType->text().isEmpty()) {
        // isChecked() is already false when toggled arrives, so on_name_textChanged lets this '#'
        // through.
        ui->name->setText((hash >= 0 ? name.left(hash) : name) + QLatin1Char('#') + ui->excType->text());
        // Emptied because writeName would otherwise append the type a second time.
        ui->excType->clear();
    }
}

void PageProp::on_name_textChanged(const QString &text)
{
    // An exercise page's name part never holds the separator of its type.
    if (ui->exc->isChecked() && text.contains(QLatin1Char('#'))) {
        QString plain = text;
        // setText enters this slot again, but the text then holds no '#', so it stops after one
        // round.
        ui->name->setText(plain.remove(QLatin1Char('#')));
    }
}

void PageProp::on_butExcType_clicked()
{
    ShowExcListSelType chooser(ui->excType->text(), pageExerciseTypes(openTitle), this);
    if (prompts::runDialog(&chooser) != 0)
        ui->excType->setText(chooser.pageTypeText());
}

void PageProp::on_butSetScale_clicked()
{
    PagePropSetScale scaleDialog(this);
    if (prompts::runDialog(&scaleDialog) == QDialog::Accepted)
        ui->scale->setText(scaleDialog.scale());
}

void PageProp::on_butSelectIcon_clicked()
{
    const QString path = prompts::getOpenFileName(this, tr("Zvol obrázek s ikonou"), prompts::imageFileDialogPath(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG *.bmp *.BMP)"));
    if (path.isEmpty())
        return;
    // Remembered before the picture is checked, so even a refused file makes the next dialog start
    // in its folder.
    prompts::imageFileDialogPath() = QFileInfo(path).absolutePath();
    if (isImageOversized(path))
        return;
    const QImage picture = pagePropReadIconFile(path);
    if (picture.isNull()) {
        prompts::critical(this, tr("Chyba"),
                             tr("Soubor %1 se nepodařilo zpracovat jako obrázek.").arg(QDir::toNativeSeparators(path)),
                             QMessageBox::Ok);
        return;
    }
    iconChanged = true;
    ui->labelIcon->setPixmap(iconPixmap(QPixmap::fromImage(picture)));
}

void PageProp::on_butCancel_clicked()
{
    reject();
}

// Joins name and type the way the title stores them, so that an exercise page split by
// on_exc_toggled compares equal when nothing was edited.
bool PageProp::writeName(const FilePage &page)
{
    QString name = ui->name->text();
    if (!ui->excType->text().isEmpty())
        name += QLatin1Char('#') + ui->excType->text();
    if (name == page.name)
        return false;
    openTitle->setPageName(pageId, name);
    return true;
}

bool PageProp::writeCategory(const FilePage &page, bool &panel)
{
    const int index = ui->cbCat->currentIndex();
    // No current entry: a category this title does not offer stays.
    if (index < 0 || index == page.catId)
        return false;
    // A move into the quick panel's category or out of it changes the buttons. The flag is only
    // raised here, never cleared, so an earlier true survives.
    if (index == pagePropQuickPanelCategory || page.catId == pagePropQuickPanelCategory)
        panel = true;
    openTitle->setPageCategory(pageId, index);
    return true;
}

// Entries 1 and 2 pack kind and spacing into one number; other entries store the index itself and
// ignore the spacing. A kind 1 grid stored without a size is shown with 40, and an untouched 40
// must not count as a change.
bool PageProp::writeGrid(const FilePage &page)
{
    const int index = ui->cbGrid->currentIndex();
    const int size = ui->sbGrid->value();
    // The kept entry of a background colour or an unknown grid.
    if (index < 0 || ui->cbGrid->itemData(index).toBool())
        return false;
    // A stored plain lines or squares grid is not rewritten with its default size.
    if ((page.gridType >> 8) == 0 && page.gridKind() == index && (index == 1 || index == 2)
        && size == pagePropDefaultGridSize(index))
        return false;
    const int gridType = (index == 1 || index == 2) ? encodeGridType(unsigned(index), unsigned(size)) : index;
    if (gridType < 0 || gridType == page.gridType)
        return false;
    openTitle->setPageGridType(pageId, gridType);
    return true;
}

bool PageProp::writeScaleUnit(const FilePage &page)
{
    const QString scale = ui->scale->text();
    const int decimals = ui->prec->value();
    const QString unit = ui->unit->text();
    if (scale == page.scaleText() && decimals == page.scaleDecimals() && unit == page.unit)
        return false;
    // One decimal place is left off the stored text: "1:50" with 1 stays "1:50", with 3 it becomes
    // "1:50#3".
    const QString stored = decimals == 1 ? scale : scale + QLatin1Char('#') + QString::number(decimals);
    openTitle->setPageScaleUnit(pageId, stored, unit);
    return true;
}

bool PageProp::writeSize(const FilePage &page)
{
    // Typing the default size by hand also stores 0, since it cannot be told from an untouched
    // field.
    const int width = ui->width->value() == defaultWidth ? 0 : ui->width->value();
    const int height = ui->height->value() == defaultHeight ? 0 : ui->height->value();
    const int fitHeight = ui->fitHeight->value();
    // Stored sizes below 0 count as 0 here, so they cause no write by themselves.
    if (width == qMax(0, page.width) && height == qMax(0, page.height) && fitHeight == qMax(0, page.fitHeight))
        return false;
    openTitle->setPageSize(pageId, width, height, fitHeight);
    return true;
}

void PageProp::on_butOK_clicked()
{
    // Compared with the page as the title holds it now, not as it was shown.
    const FilePage *cached = pagePropCachedPage(pageId);
    // The title or the page may have gone since the form was filled; then nothing is written and
    // the dialog just closes.
    if (!cached) {
        accept();
        return;
    }
    // A copy: the setters replace the cached values as they go.
    const FilePage page = *cached;
    bool changed = false;
    bool panel = false;
    // |= calls the write methods whatever the earlier ones returned; a short-circuiting || would
    // skip the rest after the first change.
    changed |= writeName(page);
    changed |= writeCategory(page, panel);
    changed |= writeGrid(page);
    if (iconChanged) {
        // The label already holds the finished square icon. A new icon alone only rebuilds the
        // quick panel and does not refresh the page views.
        openTitle->setPageIcon(pageId, ui->labelIcon->pixmap(Qt::ReturnByValue));
        panel = true;
    }
    changed |= writeScaleUnit(page);
    changed |= writeSize(page);
    if (ui->exc->isChecked() != (page.exc != 0)) {
        openTitle->setPageExc(pageId, ui->exc->isChecked());
        changed = true;
    }
    if (ui->hidden->isChecked() != page.hidden) {
        openTitle->setPageHidden(pageId, ui->hidden->isChecked());
        changed = true;
    }
    MainWindow *window = MainWindow::instance();
    if (changed && openTitle && openTitle->activePageId() == pageId)
        window->refreshPageViews();
    if (panel && window->quickPanel)
        window->quickPanel->rebuild(openTitle);
    accept();
}

// A 200 x 100 picture is scaled to 64 x 32 and drawn at (0, 16). A null picture gives a fully
// transparent square, so the result is always 64 x 64.
QPixmap PageProp::iconPixmap(const QPixmap &picture)
{
    QPixmap scaled;
    if (!picture.isNull())
        scaled = picture.scaled(pagePropIconSide, pagePropIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) {
        QPixmap empty(pagePropIconSide, pagePropIconSide);
        empty.fill(QColor(0, 0, 0, 0));
        return empty;
    }
    if (scaled.size() == QSize(pagePropIconSide, pagePropIconSide))
        return scaled;
    QPixmap icon(pagePropIconSide, pagePropIconSide);
    // The pixels of a new pixmap are undefined until filled, and the bands beside the picture are
    // never drawn over.
    icon.fill(QColor(0, 0, 0, 0));
    QPainter painter(&icon);
    painter.drawPixmap((pagePropIconSide - scaled.width()) >> 1, (pagePropIconSide - scaled.height()) >> 1, scaled);
    painter.end();
    return icon;
}

} // namespace vq

#include "moc_PageProp.cpp"
