#include "templates/tmpl7/Tmpl7WizardPageImages.h"

#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl7/Tmpl7Card.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl7/Tmpl7Model.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "templates/tmpl7/Tmpl7TableView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

const int tmpl7WizardThumbSide = 100;
// Text on a thumbnail is drawn no smaller than this, and no larger than the
// largest size, so that a word is read at a glance in the table.
const int tmpl7WizardSmallestTextPixels = 10;
const int tmpl7WizardLargestTextPixels = 28;

// The card's font at the largest pixel size whose wrapped text fits the
// area; "#" breaks the line as it does in the player.
QFont tmpl7FittedFont(const QFont &cardFont, const QString &text, const QRect &area)
{
    QFont font = cardFont;
    for (int pixels = tmpl7WizardLargestTextPixels; pixels > tmpl7WizardSmallestTextPixels; --pixels) {
        font.setPixelSize(pixels);
        const QRect needed = QFontMetrics(font).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text);
        if (needed.width() <= area.width() && needed.height() <= area.height())
            return font;
    }
    font.setPixelSize(tmpl7WizardSmallestTextPixels);
    return font;
}

void tmpl7DrawThumbnailText(QPixmap &thumb, const Tmpl7Card *card)
{
    const QString text = QString(card->text).replace(QLatin1Char('#'), QLatin1Char('\n'));
    const QRect area = thumb.rect().adjusted(4, 4, -4, -4);
    const QFont font = tmpl7FittedFont(card->font, text, area);
    QPainter painter(&thumb);
    painter.setFont(font);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QRect used = painter.boundingRect(area, flags, text).intersected(area);
    // A half-transparent white ground keeps the text readable over a picture.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 127));
    painter.drawRect(used.adjusted(-2, -1, 2, 1));
    painter.setPen(card->textColor.isValid() ? card->textColor : QColor(Qt::black));
    painter.drawText(area, flags, text);
}

} // namespace

Tmpl7WizardPageImages::Tmpl7WizardPageImages(const QDir &folder, QWidget *parent)
    : QWizardPage(parent), folderPath(folder.path() + QDir::separator()), exerciseDir(folder)
{
    setTitle(tr("Obrázky"));
    setSubTitle(tr("Vložte dvojice karet s obrázky."));
    QVBoxLayout *column =
        wizardPageColumn(this, QPixmap(QStringLiteral(":/wizard/tmpl7/resources/images/wizard/tmpl7/pexeso_2.png")));
    btnAdd = wizardButton(QStringLiteral("btnAdd"), tr("Přidat pár"));
    btnDel = wizardButton(QStringLiteral("btnDel"), tr("Odebrat pár"));
    view = new Tmpl7TableView(this);
    view->setObjectName(QStringLiteral("pairTable"));
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    model = new Tmpl7Model(0);
    view->setModel(model);
    column->addWidget(view);
    auto *row = wizardRow({btnAdd, btnDel});
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(row);
    actionEnterCard = new QAction(tr("Zadat kartu"), this);
    actionDeleteRow = new QAction(tr("Odebrat pár"), this);
    contextMenu.addAction(actionEnterCard);
    contextMenu.addAction(actionDeleteRow);
    refreshTable();
    connect(actionEnterCard, &QAction::triggered, this, &Tmpl7WizardPageImages::slot_actionEnterCard);
    connect(actionDeleteRow, &QAction::triggered, this, &Tmpl7WizardPageImages::slot_actionDeleteRow);
    connect(btnAdd, &QPushButton::clicked, this, &Tmpl7WizardPageImages::on_btnAdd_clicked);
    connect(btnDel, &QPushButton::clicked, this, &Tmpl7WizardPageImages::slot_actionDeleteRow);
}

Tmpl7WizardPageImages::~Tmpl7WizardPageImages()
{
    while (pairs) {
        Tmpl7Pair *next = pairs->next;
        delete pairs;
        pairs = next;
    }
    view->setModel(nullptr);
    delete model;
}

void Tmpl7WizardPageImages::showCardThumbnail(int row, int column, Tmpl7Card *card)
{
    // Drawn at the cell's own size: a card's text scaled down with the whole
    // card would be too small to read.
    QPixmap thumb = Tmpl7Dialog::cardFaceIn(folderPath, card, tmpl7WizardThumbSide);
    if (!card->text.isEmpty())
        tmpl7DrawThumbnailText(thumb, card);
    auto *label = new QLabel;
    label->setMaximumSize(tmpl7WizardThumbSide, tmpl7WizardThumbSide);
    label->setPixmap(thumb);
    view->setIndexWidget(model->index(row, column), label);
}

void Tmpl7WizardPageImages::refreshTable()
{
    auto *fresh = new Tmpl7Model(pairCount);
    view->setModel(fresh);
    delete model;
    model = fresh;
    view->setColumnWidth(0, tmpl7WizardThumbSide + 1);
    view->setColumnWidth(1, tmpl7WizardThumbSide + 1);
    int row = 0;
    for (Tmpl7Pair *pair = pairs; pair; pair = pair->next, ++row) {
        showCardThumbnail(row, 1, pair->second);
        showCardThumbnail(row, 0, pair->first);
        view->setRowHeight(row, tmpl7WizardThumbSide + 1);
    }
}

void Tmpl7WizardPageImages::tablePressed(QMouseEvent *event)
{
    const QModelIndex at = view->indexAt(event->pos());
    clickedRow = at.isValid() ? at.row() : -1;
    clickedColumn = at.isValid() ? at.column() : -1;
    if (clickedRow == -1) {
        btnDel->setEnabled(false);
        return;
    }
    btnDel->setEnabled(true);
    if (event->button() == Qt::RightButton && clickedColumn != -1)
        contextMenu.exec(event->globalPos());
}

bool Tmpl7WizardPageImages::validatePage()
{
    // A game without pairs ends before it starts, a blank card cannot be
    // told from another: the author is told and stays on the page, on the
    // pair named.
    int row = -1;
    const QString missing = Tmpl7Pair::missingContent(pairs, &row);
    if (missing.isEmpty())
        return true;
    if (row >= 0)
        view->selectRow(row);
    refuseContent(this, missing);
    return false;
}

void Tmpl7WizardPageImages::on_btnAdd_clicked()
{
    pairs = new Tmpl7Pair(folderPath, pairs, this);
    ++pairCount;
    refreshTable();
}

void Tmpl7WizardPageImages::slot_actionEnterCard()
{
    Tmpl7Card *card = Tmpl7Pair::cardAt(pairs, clickedRow, clickedColumn);
    if (card && card->runAndCommit())
        showCardThumbnail(clickedRow, clickedColumn, card);
}

void Tmpl7WizardPageImages::slot_actionDeleteRow()
{
    if (!Tmpl7Pair::at(pairs, clickedRow))
        return;
    view->selectRow(clickedRow);
    if (!Tmpl7Pair::confirmRemoval(this))
        return;
    Tmpl7Pair::remove(pairs, clickedRow);
    --pairCount;
    clickedRow = -1;
    btnDel->setEnabled(false);
    refreshTable();
}

} // namespace vq

#include "moc_Tmpl7WizardPageImages.cpp"
