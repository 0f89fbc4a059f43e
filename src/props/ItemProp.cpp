#include "props/ItemProp.h"

#include "mainwindow/MainWindow.h"
#include "util/FileFacts.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"

#include <QCheckBox>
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
    idBox = spin("id", 0, 16777215);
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

    leftBox = spin("left", -9999, 9999);
    topBox = spin("top", -9999, 9999);
    auto *posRow = new QHBoxLayout;
    posRow->addWidget(leftBox);
    posRow->addWidget(new QLabel(tr("Y:")));
    posRow->addWidget(topBox);
    posRow->addStretch();
    grid->addWidget(new QLabel(tr("X:")), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(posRow, 1, 1);

    widthBox = spin("width", 0, 9999);
    heightBox = spin("height", 0, 9999);
    heightBox->setEnabled(false);
    refPointBox = spin("refPoint", 0, 8);
    refPointBox->setToolTip(tr("Referenční bod"));
    row(2, new QLabel(tr("Šířka:")), widthBox, refPointBox);
    row(3, new QLabel(tr("Výška:")), heightBox);
    resizePropBox = new QCheckBox(tr("Proporcionálně"));
    resizePropBox->setObjectName(QStringLiteral("cbResizeProp"));
    resizePropBox->setChecked(true);
    resizePropBox->hide();
    grid->addWidget(resizePropBox, 4, 1);
    angleLabel = new QLabel(tr("Natočení:"));
    angleBox = spin("angle", 0, 360);
    row(6, angleLabel, angleBox);
    layerBox = spin("layer", 0, 9999);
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

QSpinBox *ItemProp::spin(const char *objectName, int min, int max)
{
    auto *box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(objectName));
    box->setRange(min, max);
    return box;
}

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
    if (quietSet) {
        lastWidth = w;
        return;
    }
    if (!sizeGuard && resizePropBox->isChecked() && aspectSize.width() > 0
        && aspectSize.height() > 0) {
        sizeGuard = true;
        heightBox->setValue(int(std::lround(double(w) * aspectSize.height() / aspectSize.width())));
        sizeGuard = false;
    }
    {
        const int point = refPoint();
        if (point == 2 || point == 5 || point == 8)
            leftBox->setValue(leftBox->value() + lastWidth - w);
        else if (point == 1 || point == 4 || point == 7)
            leftBox->setValue(leftBox->value() + lastWidth / 2 - w / 2);
    }
    lastWidth = w;
}

void ItemProp::on_height_valueChanged(int h)
{
    if (quietSet) {
        lastHeight = h;
        return;
    }
    if (!sizeGuard && resizePropBox->isChecked() && aspectSize.width() > 0
        && aspectSize.height() > 0) {
        sizeGuard = true;
        widthBox->setValue(int(std::lround(double(h) * aspectSize.width() / aspectSize.height())));
        sizeGuard = false;
    }
    {
        const int point = refPoint();
        if (point == 6 || point == 7 || point == 8)
            topBox->setValue(topBox->value() + lastHeight - h);
        else if (point == 3 || point == 4 || point == 5)
            topBox->setValue(topBox->value() + lastHeight / 2 - h / 2);
    }
    lastHeight = h;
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
    if (srcKind == 2 || folder.isEmpty()) {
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

} // namespace vq

#include "moc_ItemProp.cpp"
