#include "games/game8/Game8DialogList.h"

#include "app/Prompts.h"
#include "util/ImageImport.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vq {

namespace {

// The width a section needs for its title, as the header itself measures
// it (its own size hint never goes below the header's least section size).
int sectionTitleWidth(const QHeaderView *header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.text = header->model()->headerData(section, header->orientation()).toString();
    const QSize text = option.fontMetrics.size(0, option.text);
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, text, header).width();
}

// However narrow the decks of a level leave the list, both column titles
// stay whole: the source column is at least as wide as its title, and the
// text column takes the rest, never less than its own title, beside the
// scroll bar that many cards bring. The header's least section size follows
// the font's widest glyph and would push the text column past the edge.
void keepHeaderWhole(QTreeWidget *tree)
{
    QHeaderView *header = tree->header();
    const int source = sectionTitleWidth(header, 0);
    const int text = sectionTitleWidth(header, 1);
    header->setMinimumSectionSize(qMin(source, text));
    header->resizeSection(0, qMax(header->sectionSize(0), source));
    // The stretched last section never shrinks below the size it had when
    // it began to stretch; a stretching section does, down to the least.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    const int scrollBar = tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    tree->setMinimumWidth(header->sectionSize(0) + text + scrollBar + 2 * tree->frameWidth());
}

} // namespace

Game8DialogList::Game8DialogList(QObject *receiver, int index)
    : QObject(nullptr)
{
    panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto *nameRow = new QHBoxLayout;
    nameEdit = new QLineEdit(panel);
    closeButton = new QPushButton(tr("X"), panel);
    closeButton->setFlat(true);
    // Small, but never smaller than its letter in a large font.
    const int frame = closeButton->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, closeButton);
    const QFontMetrics metrics = closeButton->fontMetrics();
    const int side = qMax(16, qMax(metrics.height(), metrics.horizontalAdvance(closeButton->text()) + 2 * frame));
    closeButton->setFixedSize(side, side);
    closeButton->setProperty("game8", index);
    connect(closeButton, SIGNAL(clicked()), receiver, SLOT(listClose()));
    nameRow->addWidget(nameEdit);
    nameRow->addWidget(closeButton);
    column->addLayout(nameRow);

    tree = new QTreeWidget(panel);
    tree->setColumnCount(2);
    tree->setHeaderLabels({QStringLiteral("Zdroj"), QStringLiteral("Text")});
    tree->setRootIsDecorated(false);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    keepHeaderWhole(tree);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &Game8DialogList::listClicked);
    column->addWidget(tree);

    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(tr("Přidat"), panel);
    auto *remove = new QPushButton(tr("Smazat"), panel);
    add->setObjectName(QStringLiteral("game8ListAdd"));
    remove->setObjectName(QStringLiteral("game8ListDelete"));
    connect(add, &QPushButton::clicked, this, &Game8DialogList::addImage);
    connect(remove, &QPushButton::clicked, this, &Game8DialogList::delImage);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    column->addLayout(buttons);
}

Game8DialogList::~Game8DialogList()
{
    // The panel goes with the list, which takes it out of its level's row.
    delete panel.data();
}

void Game8DialogList::appendCard(const QString &source, const QString &text, bool correct)
{
    auto *card = new QTreeWidgetItem(QStringList{source, text});
    card->setFlags(card->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    card->setCheckState(0, correct ? Qt::Checked : Qt::Unchecked);
    tree->addTopLevelItem(card);
}

void Game8DialogList::addImage()
{
    const QStringList files = prompts::getOpenFileNames(nullptr, tr("Zvol obrázek"),
                                                           prompts::imageFileDialogPath(),
                                                        tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    for (const QString &file : files) {
        if (file.isEmpty())
            continue;
        prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
        appendCard(importUserImage(file, dir, QSize(1600, 1200), Qt::KeepAspectRatio), QString(), false);
    }
}

void Game8DialogList::delImage()
{
    QTreeWidgetItem *card = tree->currentItem();
    if (card)
        delete tree->takeTopLevelItem(tree->indexOfTopLevelItem(card));
}

void Game8DialogList::listClicked(QTreeWidgetItem *item, int column)
{
    if (item && column == 1)
        tree->editItem(item, 1);
}

} // namespace vq

#include "moc_Game8DialogList.cpp"
