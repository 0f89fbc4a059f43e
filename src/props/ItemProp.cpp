#include "props/ItemProp.h"

#include "mainwindow/MainWindow.h"
#include "props/NamedSpinBox.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"
#include "util/FileFacts.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace vq {

namespace {

// The start folder of the preview picture chooser, shared by every dialog.
QString &itemPropPictureFolder()
{
    static QString folder;
    return folder;
}

QString itemPropSlashes(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

// The file of a title-relative path: in the home copy when asked or when it
// is not in the title folder; empty when it leads out of the folders.
QString itemPropTitleFile(bool home, const QString &relative)
{
    const QString clean = itemPropSlashes(relative);
    const QString first = resolveInside(MainWindow::docFolderPath(home), clean);
    if (home || (!first.isEmpty() && QFileInfo(first).isFile()))
        return first;
    const QString second = resolveInside(MainWindow::docFolderPath(true), clean);
    if (!second.isEmpty() && QFileInfo(second).isFile())
        return second;
    return first;
}

} // namespace

QString ItemProp::titleFolder()
{
    return MainWindow::docFolderPath(MainWindow::homeMode != 0);
}

ItemProp::ItemProp(int itemId, const QString &folder_, QString *lastFolder_,
                   const QString &fileFilter_)
    : QDialog(nullptr), folder(folder_), lastFolder(lastFolder_),
      fileFilter(fileFilter_.isEmpty() ? tr("Soubory (*.*)") : fileFilter_)
{
    setObjectName(QStringLiteral("ItemProp"));
    setWindowTitle(tr("Vlastnosti položky"));
    setMinimumWidth(500);
    grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    // Row 0: id and name.
    idBox = namedSpinBox("id", 0, 16777215);
    idBox->setReadOnly(true);
    idBox->setValue(itemId);
    nameLabel = new QLabel(tr("Název:"));
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameEdit = new QLineEdit;
    nameEdit->setObjectName(QStringLiteral("name"));
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(idBox);
    idRow->addWidget(nameLabel);
    idRow->addWidget(nameEdit);
    idRow->addStretch();
    grid->addWidget(new QLabel(tr("ID:")), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(idRow, 0, 1);

    leftBox = namedSpinBox("left", -9999, 9999);
    topBox = namedSpinBox("top", -9999, 9999);
    auto *posRow = new QHBoxLayout;
    posRow->addWidget(leftBox);
    posRow->addWidget(new QLabel(tr("Y:")));
    posRow->addWidget(topBox);
    posRow->addStretch();
    grid->addWidget(new QLabel(tr("X:")), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(posRow, 1, 1);

    widthBox = namedSpinBox("width", 0, 9999);
    heightBox = namedSpinBox("height", 0, 9999);
    heightBox->setEnabled(false);
    refPointBox = namedSpinBox("refPoint", 0, 8);
    refPointBox->setToolTip(tr("Referenční bod"));
    row(2, new QLabel(tr("Šířka:")), widthBox, refPointBox);
    row(3, new QLabel(tr("Výška:")), heightBox);
    resizePropBox = new QCheckBox(tr("Proporcionálně"));
    resizePropBox->setObjectName(QStringLiteral("cbResizeProp"));
    resizePropBox->setChecked(true);
    resizePropBox->hide();
    grid->addWidget(resizePropBox, 4, 1);
    angleLabel = new QLabel(tr("Natočení:"));
    angleBox = namedSpinBox("angle", 0, 360);
    row(6, angleLabel, angleBox);
    layerBox = namedSpinBox("layer", 0, 9999);
    row(7, new QLabel(tr("Vrstva:")), layerBox);

    prevImgLabel = new QLabel(tr("Náhled:"));
    prevImgLabel->setObjectName(QStringLiteral("prevImgLabel"));
    prevImgEdit = new QLineEdit;
    prevImgEdit->setObjectName(QStringLiteral("prevImg"));
    selPrevImg = new QPushButton(tr("Vyber"));
    selPrevImg->setObjectName(QStringLiteral("selPrevImg"));
    auto *prevRow = new QHBoxLayout;
    prevRow->addWidget(prevImgEdit);
    prevRow->addWidget(selPrevImg);
    grid->addWidget(prevImgLabel, 8, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(prevRow, 8, 1);

    srcLabel = new QLabel(tr("Zdroj:"));
    srcLabel->setObjectName(QStringLiteral("srcLabel"));
    srcEdit = new QLineEdit;
    srcEdit->setObjectName(QStringLiteral("src"));
    srcEdit->setToolTip(tr("Název souboru / URL"));
    selSrc = new QPushButton(tr("Vyber"));
    selSrc->setObjectName(QStringLiteral("selSrc"));
    auto *srcRow = new QHBoxLayout;
    srcRow->addWidget(srcEdit);
    srcRow->addWidget(selSrc);
    grid->addWidget(srcLabel, 9, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(srcRow, 9, 1);

    descLabel = new QLabel(tr("Popis:"));
    descLabel->setObjectName(QStringLiteral("descLabel"));
    descEdit = new QPlainTextEdit;
    descEdit->setObjectName(QStringLiteral("desc"));
    descEdit->setFixedHeight(60);
    row(10, descLabel, descEdit);

    noFillBox = new QCheckBox(tr("Nezabarvovat"));
    noFillBox->setObjectName(QStringLiteral("cbNoFill"));
    row(30, new QLabel(tr("Akce:")), noFillBox);

    buildExtraRows();
    buildZoomRows();

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttonBox, 35, 0, 1, 3);

    lastWidth = widthBox->value();
    lastHeight = heightBox->value();
    setNameVisible(false);
    setPrevImgVisible(false);
    setSrcVisible(false);
    setDescVisible(false);

    connect(widthBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ItemProp::on_width_valueChanged);
    connect(heightBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ItemProp::on_height_valueChanged);
    connect(resizePropBox, &QCheckBox::toggled, this, &ItemProp::on_cbResizeProp_toggled);
    connect(selPrevImg, &QPushButton::clicked, this, &ItemProp::on_selPrevImg_clicked);
    connect(selSrc, &QPushButton::clicked, this, &ItemProp::on_selSrc_clicked);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ItemProp::slot_butOK_clicked);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    adjustSize();
}

ItemProp::~ItemProp() = default;

void ItemProp::row(int line, QLabel *label, QWidget *field, QWidget *extra)
{
    grid->addWidget(label, line, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(field, line, 1);
    if (extra)
        grid->addWidget(extra, line, 2);
}

// ---- position, size, rotation, layer

void ItemProp::setLeft(int value) { leftBox->setValue(value); }
void ItemProp::setTop(int value) { topBox->setValue(value); }
void ItemProp::setAngle(int value) { angleBox->setValue(value); }
void ItemProp::setLayer(int value) { layerBox->setValue(value); }
int ItemProp::left() const { return leftBox->value(); }
int ItemProp::top() const { return topBox->value(); }
int ItemProp::itemWidth() const { return widthBox->value(); }
int ItemProp::itemHeight() const { return heightBox->value(); }
int ItemProp::angle() const { return angleBox->value(); }
int ItemProp::layer() const { return layerBox->value(); }
int ItemProp::refPoint() const { return refPointBox->value(); }
void ItemProp::setHeightEnabled() { heightBox->setEnabled(true); }
void ItemProp::setItemWidthMinimum(int value) { widthBox->setMinimum(value); }
void ItemProp::setItemHeightMinimum(int value) { heightBox->setMinimum(value); }
void ItemProp::disablePos()
{
    leftBox->setEnabled(false);
    topBox->setEnabled(false);
}

void ItemProp::hideAngle()
{
    angleLabel->hide();
    angleBox->hide();
}

void ItemProp::setItemWidth(int value)
{
    quietSet = true;
    widthBox->setValue(value);
    quietSet = false;
    lastWidth = widthBox->value();
}

void ItemProp::setItemHeight(int value)
{
    quietSet = true;
    heightBox->setValue(value);
    quietSet = false;
    lastHeight = heightBox->value();
}

void ItemProp::setAspectSize(const QSize &size, bool fixed)
{
    aspectSize = size;
    aspectFixed = fixed;
    resizePropBox->show();
}

void ItemProp::on_cbResizeProp_toggled(bool on)
{
    if (on && !aspectFixed && widthBox->value() >= 1 && heightBox->value() >= 1)
        aspectSize = QSize(widthBox->value(), heightBox->value());
}

void ItemProp::on_width_valueChanged(int w)
{
    followSizeBox(w, lastWidth, heightBox, aspectSize.width(), aspectSize.height(), leftBox,
                  refPoint() % 3);
}

void ItemProp::on_height_valueChanged(int h)
{
    followSizeBox(h, lastHeight, widthBox, aspectSize.height(), aspectSize.width(), topBox,
                  refPoint() / 3);
}

void ItemProp::followSizeBox(int value, int &last, QSpinBox *other, int aspectThis, int aspectOther,
                             QSpinBox *position, int place)
{
    if (quietSet) {
        last = value;
        return;
    }
    if (!sizeGuard && resizePropBox->isChecked() && aspectThis > 0 && aspectOther > 0) {
        sizeGuard = true;
        other->setValue(int(std::lround(double(value) * aspectOther / aspectThis)));
        sizeGuard = false;
    }
    if (place == 2)
        position->setValue(position->value() + last - value);
    else if (place == 1)
        position->setValue(position->value() + last / 2 - value / 2);
    last = value;
}

// ---- name and description

void ItemProp::setNameVisible(bool visible)
{
    nameLabel->setVisible(visible);
    nameEdit->setVisible(visible);
}

void ItemProp::setName(const QString &text) { nameEdit->setText(text); }
QString ItemProp::name() const { return nameEdit->text(); }

void ItemProp::setDescVisible(bool visible)
{
    descLabel->setVisible(visible);
    descEdit->setVisible(visible);
}

void ItemProp::setDesc(const QString &text) { descEdit->setPlainText(text); }
QString ItemProp::desc() const { return descEdit->toPlainText(); }

bool ItemProp::noFill() const { return noFillBox->isChecked(); }
void ItemProp::checkNoFill() { noFillBox->setChecked(true); }

// ---- preview picture

void ItemProp::setPrevImgVisible(bool visible)
{
    prevImgLabel->setVisible(visible);
    prevImgEdit->setVisible(visible);
    selPrevImg->setVisible(visible);
}

void ItemProp::setPrevImg(bool home, const QString &picture, const QString &)
{
    prevImgChosen = false;
    QSize size(0, 0);
    if (picture.startsWith(QLatin1String(":/"))) {
        initialPrevImg = picture;
        size = QPixmap(picture).size();
    } else {
        initialPrevImg.clear();
        const QString relative = itemPropSlashes(picture);
        static const QString images = QStringLiteral("images/");
        // Only pictures of the title's "images" folder are shown; anything
        // else (a path that leaves the title, another folder) is no picture.
        if (relative.startsWith(images)) {
            const QString file = itemPropTitleFile(home, relative);
            if (!file.isEmpty() && QFileInfo(file).isFile()) {
                // The entry is the path inside the images folder, so that an
                // untouched entry reads back as the same picture.
                initialPrevImg = relative.mid(images.size());
                size = vq::imageFileSize(file);
            }
        }
    }
    if (size.width() < 1 || size.height() < 1)
        size = QSize(1, 1);
    prevImgEdit->setText(initialPrevImg.startsWith(QLatin1String(":/"))
                             ? initialPrevImg : QDir::toNativeSeparators(initialPrevImg));
    setAspectSize(size, true);
    setPrevImgVisible(true);
}

int ItemProp::prevImg(QString *relative, QString *full) const
{
    const QString text = prevImgEdit->text().trimmed();
    const QString shown = initialPrevImg.startsWith(QLatin1String(":/"))
        ? initialPrevImg : QDir::toNativeSeparators(initialPrevImg);
    if (!prevImgChosen && text == shown)
        return 0;
    if (text.startsWith(QLatin1String(":/"))) {
        if (relative)
            *relative = text;
        if (full)
            *full = text;
        return 1;
    }
    const QString entry = itemPropSlashes(text);
    const QString stored = QStringLiteral("images/") + entry;
    // The picture must be a file inside the title's images folder; a path
    // that leads elsewhere clears the picture.
    const QString file = entry.isEmpty()
        ? QString() : resolveInside(titleFolder() + QStringLiteral("images"), entry);
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        if (relative)
            *relative = stored;
        if (full)
            *full = file;
        return -1;
    }
    if (relative)
        relative->clear();
    if (full)
        full->clear();
    return 1;
}

void ItemProp::on_selPrevImg_clicked()
{
    const QString file = MainWindow::getOpenFileName(this, tr("Zvol náhledový obrázek"),
                                                     itemPropPictureFolder(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    itemPropPictureFolder() = QFileInfo(file).absolutePath();
    if (isImageOversized(file))
        return;
    prevImgChosen = true;
    const QString imported = importUserImageScaled(file, MainWindow::sceneAreaSize(), Qt::KeepAspectRatio);
    prevImgEdit->setText(QDir::toNativeSeparators(imported));
    if (imported.isEmpty())
        return;
    const QString stored = resolveInside(titleFolder() + QStringLiteral("images"), imported);
    const QSize size = stored.isEmpty() ? QSize() : vq::imageFileSize(stored);
    sizeGuard = true;
    if (size.width() >= 1 && size.height() >= 1) {
        aspectSize = size;
        aspectFixed = true;
        if (size.width() <= 400) {
            widthBox->setValue(size.width());
            heightBox->setValue(size.height());
        } else {
            widthBox->setValue(400);
            heightBox->setValue(int(qint64(size.height()) * 400 / size.width()));
        }
    } else {
        aspectFixed = false;
    }
    sizeGuard = false;
}

// ---- source

void ItemProp::setSrcVisible(bool visible)
{
    srcLabel->setVisible(visible);
    srcEdit->setVisible(visible);
    selSrc->setVisible(visible);
}

void ItemProp::setSelSrcVisible(bool visible)
{
    selSrc->setVisible(visible);
}

void ItemProp::lockSrc()
{
    srcEdit->setEnabled(false);
    selSrc->setEnabled(false);
}

void ItemProp::setSrc(const QString &text, int kind, const QString &folderPath)
{
    srcKind = kind;
    initialFolder = folderPath;
    srcChosen = false;
    initialSrc = text;
    shownSrc = text;
    if (kind == 2 && (shownSrc.startsWith(QLatin1String("ext/")) || shownSrc.startsWith(QLatin1String("ext\\"))))
        shownSrc = shownSrc.mid(4);
    if (!shownSrc.contains(QLatin1String(":/")))
        shownSrc = QDir::toNativeSeparators(shownSrc);
    srcEdit->setText(shownSrc);
}

bool ItemProp::isSrcChanged() const
{
    if (srcChosen)
        return true;
    QString text = srcEdit->text();
    if (!shownSrc.contains(QLatin1String(":/")))
        text = QDir::toNativeSeparators(text);
    return text != shownSrc;
}

void ItemProp::setSvgTextChoice(const QString &picturePath, const QString &pagePath)
{
    svgTextPicture = picturePath;
    svgTextPage = pagePath;
}

bool ItemProp::takeSvgTextChoice(QString *picturePath, QString *pagePath)
{
    if (svgTextPicture.isEmpty() || svgTextPage.isEmpty())
        return false;
    if (picturePath)
        *picturePath = svgTextPicture;
    if (pagePath)
        *pagePath = svgTextPage;
    svgTextPicture.clear();
    svgTextPage.clear();
    return true;
}

QString ItemProp::src() const
{
    if (srcKind != 2)
        return srcEdit->text();
    if (!isSrcChanged())
        return initialSrc;
    const QString t = srcEdit->text();
    int k = 0;
    if (t.size() > 8 && t.left(8).compare(QLatin1String("user_ext"), Qt::CaseInsensitive) == 0
        && (t.at(8) == QLatin1Char('/') || t.at(8) == QLatin1Char('\\')))
        k = 9;
    const QString rest = t.mid(k);
    if (!rest.contains(QLatin1Char('/')) && !rest.contains(QLatin1Char('\\')))
        return QStringLiteral("ext/") + t;
    return t;
}

void ItemProp::on_selSrc_clicked()
{
    const QString base = titleFolder() + folder;
    const QString start = lastFolder && !lastFolder->isEmpty() ? *lastFolder : base;
    const QString file = MainWindow::getOpenFileName(this, tr("Zvol soubor"), start, fileFilter);
    if (file.isEmpty())
        return;
    if (lastFolder)
        *lastFolder = QFileInfo(file).absolutePath();
    QString text;
    // Kind 3 (WebM videos) takes the chosen file as it is; its owner
    // brings it into the title.
    if (srcKind == 2 || srcKind == 3 || folder.isEmpty()) {
        text = file;
    } else if (isInsideDir(file, QDir(base))) {
        text = QDir(base).relativeFilePath(file);
    } else {
        // A file from elsewhere is copied into the title's own folder.
        const QString copied = importUserFileToDocuments(file, folder);
        text = copied.startsWith(folder + QLatin1Char('/')) ? copied.mid(folder.size() + 1) : copied;
    }
    srcChosen = true;
    srcEdit->setText(QDir::toNativeSeparators(text));
}

void ItemProp::slot_butOK_clicked()
{
    accept();
}

// ---- script id, snapping, jump target

namespace {

// A script id typed into a field: -1 when it is not a number.
int itemPropNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : -1;
}

} // namespace

void ItemProp::buildExtraRows()
{
    bgColorLabel = new QLabel(tr("Barva pozadí:"));
    selBgColor = new QPushButton;
    selBgColor->setObjectName(QStringLiteral("selBgColor"));
    row(14, bgColorLabel, selBgColor);
    connect(selBgColor, &QPushButton::clicked, this, [this] {
        const QColor chosen = MainWindow::getColor(bg, this, tr("Barva pozadí"), QColorDialog::ShowAlphaChannel);
        if (chosen.isValid())
            setBgColor(chosen);
    });
    penColorLabel = new QLabel(tr("Barva písma:"));
    selPenColor = new QPushButton;
    selPenColor->setObjectName(QStringLiteral("selPenColor"));
    penWidthLabel = new QLabel(tr("Šířka:"));
    penWidthBox = namedSpinBox("penWidth", 0, 100);
    auto *penRow = new QHBoxLayout;
    penRow->addWidget(selPenColor);
    penRow->addWidget(penWidthLabel);
    penRow->addWidget(penWidthBox);
    penRow->addStretch();
    grid->addWidget(penColorLabel, 15, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(penRow, 15, 1);
    connect(selPenColor, &QPushButton::clicked, this, [this] {
        const QColor chosen = MainWindow::getColor(pen, this, penColorLabel->text(), QColorDialog::ShowAlphaChannel);
        if (chosen.isValid())
            setPenColor(chosen);
    });
    setBgColor(bg);
    setPenColor(pen);
    setColorsVisible(false);

    scriptIdLabel = new QLabel(tr("ID skriptu:"));
    scriptIdEdit = new QLineEdit;
    scriptIdEdit->setObjectName(QStringLiteral("scriptId"));
    row(11, scriptIdLabel, scriptIdEdit);

    snapGroup = new QWidget;
    snapGroup->setObjectName(QStringLiteral("snapGroup"));
    auto *snapGrid = new QGridLayout(snapGroup);
    snapGrid->setContentsMargins(0, 0, 0, 0);
    snapMark = namedSpinBox("snapMark", 0, 100000);
    snapTarget = new QComboBox;
    snapTarget->setObjectName(QStringLiteral("snapTarget"));
    snapTarget->addItems({tr("Ne"), tr("Ano")});
    snapAccept = new QComboBox;
    snapAccept->setObjectName(QStringLiteral("snapAccept"));
    snapRevoke = new QComboBox;
    snapRevoke->setObjectName(QStringLiteral("snapRevoke"));
    for (QComboBox *box : {snapAccept, snapRevoke})
        box->addItems({tr("Nic"), tr("Přichytit"), tr("Vrátit"), tr("Skrýt"), tr("Skript")});
    snapAcceptScriptId = new QLineEdit;
    snapAcceptScriptId->setObjectName(QStringLiteral("snapAcceptScriptId"));
    snapRevokeScriptId = new QLineEdit;
    snapRevokeScriptId->setObjectName(QStringLiteral("snapRevokeScriptId"));
    snapGrid->addWidget(new QLabel(tr("Značka:")), 0, 0);
    snapGrid->addWidget(snapMark, 0, 1);
    snapGrid->addWidget(new QLabel(tr("Cíl:")), 0, 2);
    snapGrid->addWidget(snapTarget, 0, 3);
    snapGrid->addWidget(new QLabel(tr("Přijetí:")), 1, 0);
    snapGrid->addWidget(snapAccept, 1, 1);
    snapGrid->addWidget(snapAcceptScriptId, 1, 2, 1, 2);
    snapGrid->addWidget(new QLabel(tr("Odmítnutí:")), 2, 0);
    snapGrid->addWidget(snapRevoke, 2, 1);
    snapGrid->addWidget(snapRevokeScriptId, 2, 2, 1, 2);
    grid->addWidget(snapGroup, 12, 0, 1, 3);
    connect(snapAccept, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { showSnapScripts(); });
    connect(snapRevoke, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { showSnapScripts(); });

    pgOrdLabel = new QLabel(tr("Skok na stranu:"));
    pgOrdLabel->setObjectName(QStringLiteral("pgOrdLabel"));
    jumpGroup = new QWidget;
    auto *jumpRow = new QHBoxLayout(jumpGroup);
    jumpRow->setContentsMargins(0, 0, 0, 0);
    rbJmpHistPg = new QRadioButton(tr("dle historie"));
    rbJmpHistPg->setObjectName(QStringLiteral("rbJmpHistPg"));
    rbJmpPrevPg = new QRadioButton(tr("předchozí"));
    rbJmpPrevPg->setObjectName(QStringLiteral("rbJmpPrevPg"));
    rbJmpPgOrd = new QRadioButton(tr("Na pozici"));
    rbJmpPgOrd->setObjectName(QStringLiteral("rbJmpPgOrd"));
    comboBoxPgOrd = new QComboBox;
    comboBoxPgOrd->setObjectName(QStringLiteral("comboBoxPgOrd"));
    comboBoxPgOrd->setEnabled(false);
    jumpRow->addWidget(rbJmpHistPg);
    jumpRow->addWidget(rbJmpPrevPg);
    jumpRow->addWidget(rbJmpPgOrd);
    jumpRow->addWidget(comboBoxPgOrd, 1);
    row(13, pgOrdLabel, jumpGroup);
    connect(rbJmpPgOrd, &QRadioButton::toggled, comboBoxPgOrd, &QWidget::setEnabled);

    setScriptIdVisible(false);
    setSnapVisible(false);
    setJumpVisible(false);
}

void ItemProp::setColorsVisible(bool visible)
{
    for (QWidget *widget : {static_cast<QWidget *>(bgColorLabel), static_cast<QWidget *>(selBgColor),
                            static_cast<QWidget *>(penColorLabel), static_cast<QWidget *>(selPenColor)})
        widget->setVisible(visible);
    penWidthLabel->setVisible(visible && outlineMode);
    penWidthBox->setVisible(visible && outlineMode);
}

void ItemProp::setOutlineMode(bool outline)
{
    outlineMode = outline;
    penColorLabel->setText(outline ? tr("Barva obrysu:") : tr("Barva písma:"));
    const bool shown = !selPenColor->isHidden();
    penWidthLabel->setVisible(shown && outline);
    penWidthBox->setVisible(shown && outline);
}

void ItemProp::setBgColor(const QColor &color)
{
    bg = color;
    selBgColor->setStyleSheet(QStringLiteral("background: ") + color.name(QColor::HexArgb));
}

void ItemProp::setPenColor(const QColor &color)
{
    pen = color;
    selPenColor->setStyleSheet(QStringLiteral("background: ") + color.name(QColor::HexArgb));
}

void ItemProp::setPenWidth(int width)
{
    penWidthBox->setValue(width);
}

int ItemProp::penWidth() const
{
    return penWidthBox->value();
}

void ItemProp::setScriptIdVisible(bool visible)
{
    scriptIdLabel->setVisible(visible);
    scriptIdEdit->setVisible(visible);
}

void ItemProp::setScriptId(int id)
{
    scriptIdEdit->setText(id < 1 ? QString() : QString::number(id));
}

int ItemProp::scriptId() const
{
    return qMax(0, itemPropNumber(scriptIdEdit->text()));
}

void ItemProp::setSnapVisible(bool visible)
{
    snapGroup->setVisible(visible);
}

void ItemProp::showSnapScripts()
{
    // The script fields belong to the "Skript" action.
    const int scriptAction = snapAccept->count() - 1;
    snapAcceptScriptId->setEnabled(snapAccept->currentIndex() == scriptAction);
    snapRevokeScriptId->setEnabled(snapRevoke->currentIndex() == scriptAction);
}

void ItemProp::setSnap(int mark, int target, const QString &accept, const QString &revoke)
{
    snapMark->setValue(mark);
    snapTarget->setCurrentIndex(qBound(0, target, snapTarget->count() - 1));
    auto fill = [](QComboBox *box, QLineEdit *script, const QString &text) {
        const int action = itemPropNumber(text.section(QLatin1Char(':'), 0, 0));
        box->setCurrentIndex(action >= 1 && action <= box->count() ? action - 1 : 0);
        script->setText(text.contains(QLatin1Char(':')) ? text.section(QLatin1Char(':'), 1) : QString());
    };
    fill(snapAccept, snapAcceptScriptId, accept);
    fill(snapRevoke, snapRevokeScriptId, revoke);
    showSnapScripts();
}

void ItemProp::getSnap(int *mark, int *target, int *acceptAction, int *revokeAction, int *acceptScriptId,
                       int *revokeScriptId) const
{
    if (mark)
        *mark = snapMark->value();
    if (target)
        *target = snapTarget->currentIndex();
    if (acceptAction)
        *acceptAction = snapAccept->currentIndex() + 1;
    if (revokeAction)
        *revokeAction = snapRevoke->currentIndex() + 1;
    if (acceptScriptId)
        *acceptScriptId = itemPropNumber(snapAcceptScriptId->text());
    if (revokeScriptId)
        *revokeScriptId = itemPropNumber(snapRevokeScriptId->text());
}

void ItemProp::setJumpVisible(bool visible)
{
    pgOrdLabel->setVisible(visible);
    jumpGroup->setVisible(visible);
}

void ItemProp::setJumpTarget(int target)
{
    givenJumpTarget = target;
    comboBoxPgOrd->clear();
    jumpOrds.clear();
    int targetPage = -1;
    if (openTitle) {
        const QList<int> ordered = openTitle->pageIdsInOrder();
        for (int pageId : ordered) {
            const FilePage *page = openTitle->pagesCache.value(pageId, nullptr);
            if (!page)
                continue;
            if (page->ord == target)
                targetPage = pageId;
            if (page->hidden)
                continue;
            comboBoxPgOrd->addItem(openTitle->pageLabelById(pageId));
            jumpOrds.append(page->ord);
        }
    }
    // None checked first: exclusive radio buttons are unchecked one by one
    // with their exclusivity off.
    for (QRadioButton *button : {rbJmpHistPg, rbJmpPrevPg, rbJmpPgOrd}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    if (target == -999) {
        rbJmpHistPg->setChecked(true);
    } else if (target == -1) {
        rbJmpPrevPg->setChecked(true);
    } else if (targetPage >= 0) {
        int index = jumpOrds.indexOf(target);
        if (index < 0) {
            comboBoxPgOrd->addItem(openTitle->pageLabelById(targetPage));
            jumpOrds.append(target);
            index = jumpOrds.size() - 1;
        }
        comboBoxPgOrd->setCurrentIndex(index);
        rbJmpPgOrd->setChecked(true);
    }
    comboBoxPgOrd->setEnabled(rbJmpPgOrd->isChecked());
}

int ItemProp::jumpTarget() const
{
    if (rbJmpHistPg->isChecked())
        return -999;
    if (rbJmpPrevPg->isChecked())
        return -1;
    if (rbJmpPgOrd->isChecked()) {
        const int index = comboBoxPgOrd->currentIndex();
        return index >= 0 && index < jumpOrds.size() ? jumpOrds.at(index) : -1;
    }
    return givenJumpTarget;
}

bool ItemProp::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_ItemProp.cpp"
