#include "dialogs/InsImgSet.h"

#include "items/GraphicsFileProxyImageItem.h"
#include "mainwindow/InsertRows.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "util/ImageFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace vq {

namespace {

int insImgSetRound(double value)
{
    return int(value + 0.5);
}

// Fits a picture by one side: that side takes its room, the other follows in
// proportion unless it would pass its maximum; then the other side takes the
// maximum and this side follows it.
void insImgSetFitSide(int &side, int &other, int room, int origSide, int origOther, int maxOther)
{
    other = insImgSetRound(double(room) / origSide * origOther);
    if (maxOther < other) {
        other = maxOther;
        side = insImgSetRound(double(maxOther) * origSide / origOther);
    } else {
        side = room;
    }
}

QSpinBox *insImgSetSpinBox(QWidget *parent, const char *name, int minimum, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, 9999);
    box->setValue(value);
    return box;
}

QString insImgSetCountText(int n)
{
    if (n == 1)
        return InsImgSet::tr("1 obrázek");
    if (n >= 2 && n <= 4)
        return InsImgSet::tr("%1 obrázky").arg(n);
    return InsImgSet::tr("%1 obrázků").arg(n);
}

} // namespace

InsImgSet::InsImgSet(QWidget *parent, const QStringList &files)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InsImgSet"));
    setWindowTitle(tr("Sbírka s popisky"));
    resize(300, 377);
    captionFont.setFamily(QStringLiteral("Arial"));
    if (openTitle) {
        pageWidth = openTitle->activePageWidth();
        pageHeight = openTitle->activePageHeight();
    }

    auto *mainLayout = new QHBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(6, 6, 6, 6);
    labelObrCnt = new QLabel(this);
    labelObrCnt->setObjectName(QStringLiteral("labelObrCnt"));
    labelNevejdeSe = new QLabel(this);
    labelNevejdeSe->setObjectName(QStringLiteral("labelNevejdeSe"));
    labelNevejdeSe->setStyleSheet(QStringLiteral("color: red"));
    QFont bold = labelNevejdeSe->font();
    bold.setBold(true);
    labelNevejdeSe->setFont(bold);
    column->addWidget(labelObrCnt);
    column->addWidget(labelNevejdeSe);
    auto *form = new QFormLayout;
    spinBoxRidVys = insImgSetSpinBox(this, "spinBoxRidVys", 1, 100);
    spinBoxRidSir = insImgSetSpinBox(this, "spinBoxRidSir", 1, 100);
    spinBoxMaxVys = insImgSetSpinBox(this, "spinBoxMaxVys", 1, 200);
    spinBoxMaxSir = insImgSetSpinBox(this, "spinBoxMaxSir", 1, 200);
    spinBoxSpaceVert = insImgSetSpinBox(this, "spinBoxSpaceVert", 0, 5);
    spinBoxSpaceHor = insImgSetSpinBox(this, "spinBoxSpaceHor", 0, 5);
    form->addRow(spinBoxRidVys, new QLabel(tr("Požadovaná výška"), this));
    form->addRow(spinBoxRidSir, new QLabel(tr("Požadovaná šířka"), this));
    form->addRow(spinBoxMaxVys, new QLabel(tr("Maximální výška"), this));
    form->addRow(spinBoxMaxSir, new QLabel(tr("Maximální šířka"), this));
    form->addRow(spinBoxSpaceVert, new QLabel(tr("Vertikální mezera"), this));
    form->addRow(spinBoxSpaceHor, new QLabel(tr("Horizontální mezera"), this));
    column->addLayout(form);
    auto *legendRow = new QHBoxLayout;
    legendRow->addWidget(new QLabel(tr("Popisek: "), this));
    legend = new QLineEdit(this);
    legend->setObjectName(QStringLiteral("legend"));
    legend->setEnabled(false);
    legendRow->addWidget(legend);
    column->addLayout(legendRow);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    column->addLayout(buttons);
    mainLayout->addLayout(column);

    scene = new QGraphicsScene(this);
    scene->setBackgroundBrush(palette().window());
    auto *page = scene->addRect(0, 0, pageWidth, pageHeight, Qt::NoPen, QBrush(Qt::white));
    page->setZValue(-1);
    graphicsView = new QGraphicsView(scene, this);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setSceneRect(0, 0, pageWidth, pageHeight);
    mainLayout->addWidget(graphicsView, 1);

    int failed = 0;
    for (const QString &file : files) {
        const QImage image = readLimitedImage(file, maxPicturePixels());
        if (image.isNull()) {
            ++failed;
            continue;
        }
        Picture picture;
        picture.path = file;
        picture.origWidth = image.width();
        picture.origHeight = image.height();
        QImage reduced = image;
        if (image.width() > 300 || image.height() > 300)
            reduced = image.scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmap preview(reduced.size());
        preview.fill(Qt::white);
        {
            QPainter painter(&preview);
            painter.drawImage(0, 0, reduced);
        }
        picture.preview = preview;
        picture.item = scene->addPixmap(preview);
        picture.item->setFlags(QGraphicsItem::ItemIsSelectable);
        picture.item->setData(0, pictures.size());
        picture.caption = scene->addSimpleText(QString(), captionFont);
        picture.caption->hide();
        maxOrigWidth = qMax(maxOrigWidth, picture.origWidth);
        maxOrigHeight = qMax(maxOrigHeight, picture.origHeight);
        pictures.append(picture);
    }
    labelObrCnt->setText(insImgSetCountText(pictures.size()));
    if (failed > 0)
        MainWindow::warning(this, tr("Chyba čtení obrázku"),
                            tr("%1 obrázků se nepodařilo načíst.").arg(failed), QMessageBox::Ok);
    if (!pictures.isEmpty())
        initialSearch();

    connect(spinBoxRidSir, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updRidSir);
    connect(spinBoxRidVys, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updRidVys);
    connect(spinBoxMaxSir, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updMaxSir);
    connect(spinBoxMaxVys, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updMaxVys);
    connect(spinBoxSpaceHor, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::upd);
    connect(spinBoxSpaceVert, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::upd);
    connect(butOK, &QPushButton::clicked, this, &InsImgSet::on_butOK_clicked);
    connect(butCancel, &QPushButton::clicked, this, &InsImgSet::on_butCancel_clicked);
    connect(legend, &QLineEdit::textEdited, this, &InsImgSet::on_legend_textEdited);
    connect(scene, &QGraphicsScene::selectionChanged, this, &InsImgSet::selectionChanged);
    upd();
}

InsImgSet::~InsImgSet() = default;

int InsImgSet::gapFor(int size)
{
    return qMin(size / 32 + 1, 20);
}

void InsImgSet::computeSize(Picture &p, int rw, int rh, int mw, int mh, const QFont &font)
{
    const int ow = p.origWidth;
    const int oh = p.origHeight;
    if (ow <= 0 || oh <= 0) {
        p.width = p.height = 1;
    } else if (ow > rw && oh > rh) {
        if (double(rw) / ow > double(rh) / oh)
            insImgSetFitSide(p.width, p.height, rw, ow, oh, mh);
        else
            insImgSetFitSide(p.height, p.width, rh, oh, ow, mw);
    } else if (ow > rw) {
        if (ow > mw) {
            p.width = mw;
            p.height = insImgSetRound(double(mw) * oh / ow);
        } else {
            p.width = ow;
            p.height = oh;
        }
    } else if (oh > mh) {
        p.height = mh;
        p.width = insImgSetRound(double(mh) * ow / oh);
    } else {
        p.width = ow;
        p.height = oh;
    }
    if (p.width == 0)
        p.width = 1;
    if (p.height == 0)
        p.height = 1;
    if (p.legend.isEmpty()) {
        p.captionHeight = 0;
    } else {
        const QRect bounds = QFontMetrics(font).boundingRect(
            QRect(0, 0, p.width, 2000000000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, p.legend);
        p.captionHeight = bounds.bottom() + 1;
    }
}

bool InsImgSet::place(Picture &p, int &cursorX, int &cursorY, int &rowHeight, int pageW, int pageH,
                      int gapH, int gapV)
{
    const int cell = p.height + p.captionHeight;
    if (cursorX != 0) {
        if (cursorX + p.width <= pageW) {
            if (cursorY + cell > pageH) {
                p.left = notPlaced;
                return false;
            }
            p.left = cursorX;
            p.top = cursorY;
            cursorX += p.width + gapH;
            rowHeight = qMax(rowHeight, cell);
            return true;
        }
        cursorY += gapV + rowHeight;
        cursorX = 0;
    }
    if (p.width > pageW || cursorY + cell > pageH) {
        p.left = notPlaced;
        return false;
    }
    p.left = 0;
    p.top = cursorY;
    cursorX = p.width + gapH;
    rowHeight = cell;
    return true;
}

bool InsImgSet::layoutPass(int rw, int rh, int mw, int mh, int gapH, int gapV)
{
    int cursorX = 0;
    int cursorY = 0;
    int rowHeight = 0;
    for (int i = 0; i < pictures.size(); ++i) {
        Picture &p = pictures[i];
        computeSize(p, rw, rh, mw, mh, captionFont);
        if (!place(p, cursorX, cursorY, rowHeight, pageWidth, pageHeight, gapH, gapV)) {
            for (int j = i; j < pictures.size(); ++j)
                pictures[j].left = notPlaced;
            return false;
        }
    }
    return true;
}

bool InsImgSet::layoutFits()
{
    return layoutPass(spinBoxRidSir->value(), spinBoxRidVys->value(), spinBoxMaxSir->value(),
                      spinBoxMaxVys->value(), spinBoxSpaceHor->value(), spinBoxSpaceVert->value());
}

bool InsImgSet::fitsWith(int w, int h)
{
    const int gapH = gapOverrideH >= 0 ? gapOverrideH : gapFor(w);
    const int gapV = gapOverrideH >= 0 ? gapOverrideV : gapFor(h);
    return layoutPass(w, h, 2 * w, 2 * h, gapH, gapV);
}

// One pass of the search for the requested size; w and h get the result,
// the searched value is returned. A result of -1 in w means the size of the
// largest files (the set fits at any size), -2 the smallest size of 1.
int InsImgSet::searchPass(bool byHeight, double aspect, int start, int &w, int &h)
{
    auto follow = [&](int s, int &fw, int &fh) {
        if (byHeight) {
            fh = s;
            fw = qMax(1, int(s * aspect));
        } else {
            fw = s;
            fh = qMax(1, int(s / aspect));
        }
    };
    auto fits = [&](int s) {
        int fw = 0, fh = 0;
        follow(s, fw, fh);
        return fitsWith(fw, fh);
    };
    int low = 0;
    int high = 0;
    if (fits(start)) {
        int f = start;
        for (;;) {
            f *= 2;
            if (!fits(f))
                break;
            if (f > 4999) {
                w = -1;
                return start;
            }
        }
        low = f >> 1;
        high = f;
    } else {
        int last = start;
        int found = -1;
        while (last > 1) {
            const int t = last >> 1;
            if (fits(t)) {
                found = t;
                break;
            }
            last = t;
        }
        if (found < 0) {
            w = -2;
            return start;
        }
        low = found;
        high = last;
    }
    while (high - low > 1) {
        const int mid = (low + high) >> 1;
        if (fits(mid))
            low = mid;
        else
            high = mid;
    }
    follow(low, w, h);
    for (;;) {
        if (byHeight) {
            if (w < pageWidth && fitsWith(w + 1, h)) {
                ++w;
                continue;
            }
            if (h < pageHeight && fitsWith(w, h + 1)) {
                ++h;
                continue;
            }
        } else {
            if (h < pageHeight && fitsWith(w, h + 1)) {
                ++h;
                continue;
            }
            if (w < pageWidth && fitsWith(w + 1, h)) {
                ++w;
                continue;
            }
        }
        break;
    }
    return low;
}

void InsImgSet::initialSearch()
{
    double sum = 0.0;
    for (const Picture &p : qAsConst(pictures))
        sum += double(p.origWidth) / p.origHeight;
    const double aspect = sum / pictures.size();
    const bool byHeight = aspect < 1.0;
    int rw = 1, rh = 1, mw = 1, mh = 1;
    auto takeResult = [&](int w, int h) {
        if (w == -1) {
            rw = mw = maxOrigWidth;
            rh = mh = maxOrigHeight;
        } else if (w == -2) {
            rw = rh = mw = mh = 1;
        } else {
            rw = w;
            rh = h;
            mw = 2 * w;
            mh = 2 * h;
        }
    };
    gapOverrideH = -1;
    gapOverrideV = -1;
    int w = 0, h = 0;
    const int searched = searchPass(byHeight, aspect, 64, w, h);
    takeResult(w, h);
    gapOverrideH = gapFor(rw);
    gapOverrideV = gapFor(rh);
    w = h = 0;
    searchPass(byHeight, aspect, searched, w, h);
    takeResult(w, h);
    spinBoxRidSir->setValue(rw);
    spinBoxRidVys->setValue(rh);
    spinBoxMaxSir->setValue(mw);
    spinBoxMaxVys->setValue(mh);
    spinBoxSpaceHor->setValue(gapOverrideH);
    spinBoxSpaceVert->setValue(gapOverrideV);
}

void InsImgSet::render(Picture &p)
{
    if (p.left == notPlaced) {
        p.item->hide();
        p.caption->hide();
        return;
    }
    p.item->setPixmap(scalePixmap(p.preview, QSize(p.width, p.height), Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation));
    p.item->setPos(p.left, p.top);
    p.item->show();
    p.caption->setText(p.legend);
    p.caption->setFont(captionFont);
    p.caption->setPos(p.left + (p.width - p.caption->boundingRect().width()) / 2.0, p.top + p.height);
    p.caption->setVisible(!p.legend.isEmpty());
}

void InsImgSet::upd()
{
    const bool ok = layoutFits();
    labelNevejdeSe->setText(ok ? QString() : tr("NEVEJDE SE"));
    butOK->setEnabled(ok);
    for (Picture &p : pictures)
        render(p);
}

void InsImgSet::updRidSir(int value)
{
    if (spinBoxMaxSir->value() < value)
        spinBoxMaxSir->setValue(value);
    upd();
}

void InsImgSet::updRidVys(int value)
{
    if (spinBoxMaxVys->value() < value)
        spinBoxMaxVys->setValue(value);
    upd();
}

void InsImgSet::updMaxSir(int value)
{
    if (value < spinBoxRidSir->value())
        spinBoxRidSir->setValue(value);
    upd();
}

void InsImgSet::updMaxVys(int value)
{
    if (value < spinBoxRidVys->value())
        spinBoxRidVys->setValue(value);
    upd();
}

void InsImgSet::setLegend(int index, const QString &text)
{
    if (index < 0 || index >= pictures.size())
        return;
    pictures[index].legend = text;
    upd();
}

void InsImgSet::selectionChanged()
{
    current = -1;
    for (int i = 0; i < pictures.size(); ++i)
        if (pictures.at(i).item->isSelected())
            current = i;
    legend->setEnabled(current >= 0);
    legend->setText(current >= 0 ? pictures.at(current).legend : QString());
    if (current >= 0)
        legend->setFocus(Qt::OtherFocusReason);
}

void InsImgSet::on_legend_textEdited(const QString &text)
{
    setLegend(current, text);
}

QString InsImgSet::captionHtml(const QString &text, const QFont &font)
{
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                          "</head><body><div style=\"text-align: center; font-family: '%1'; font-size: %2pt;\">%3"
                          "</div></body></html>")
        .arg(font.family())
        .arg(font.pointSize())
        .arg(text.toHtmlEscaped());
}

void InsImgSet::on_butOK_clicked()
{
    const bool homeFlag = MainWindow::homeMode != 0;
    const QString imageFolder = MainWindow::docFolderPath(homeFlag) + QStringLiteral("images/");
    for (const Picture &p : qAsConst(pictures)) {
        if (!openTitle)
            break;
        const QString rel = importUserImageScaled(p.path, maxImageSize(), Qt::KeepAspectRatio);
        if (rel.isEmpty())
            continue;
        const QImage image = readLimitedImage(imageFolder + rel, maxPicturePixels());
        if (image.isNull())
            continue;
        FileItem row = newInsertRow(QStringLiteral("image"), p.left, p.top, p.width, p.height, QString());
        row.home = homeFlag;
        GraphicsFileProxyImageItem::makeLowResImage(QStringLiteral("images/") + rel, image,
                                                    openTitle->pageSize(openTitle->activePageId()),
                                                    homeFlag, row.src, row.highresImg);
        const int imageId = openTitle->insertItem(row, -1, nullptr, nullptr);
        if (imageId < 1 || p.legend.isEmpty())
            continue;
        FileItem text = newInsertRow(QStringLiteral("text"), p.left, p.top + p.height, p.width, p.height,
                                     captionHtml(p.legend, captionFont));
        text.home = homeFlag;
        openTitle->insertItem(text, -1, nullptr, nullptr);
    }
    accept();
}

void InsImgSet::on_butCancel_clicked()
{
    close();
}

void InsImgSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, &InsImgSet::scaleView);
}

void InsImgSet::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    scaleView();
}

void InsImgSet::scaleView()
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return;
    graphicsView->resetTransform();
    const QRect contents = graphicsView->contentsRect();
    const double scale = qMin(double(contents.width()) / pageWidth, double(contents.height()) / pageHeight);
    if (scale > 0)
        graphicsView->scale(scale, scale);
}

bool InsImgSet::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_InsImgSet.cpp"
