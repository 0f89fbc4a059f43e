#include "games/game8/Game8DialogList.h"

#include "app/Prompts.h"
#include "util/ImageImport.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vq {

namespace {

// However narrow the decks of a level leave the list, both column titles
// stay whole: the source column is at least as wide as its title, and the
// list leaves the stretching text column the room of its own title, beside
// a scroll bar that many cards bring.
void keepHeaderWhole(QTreeWidget *tree)
{
    QHeaderView *header = tree->header();
    header->resizeSection(0, qMax(header->sectionSize(0), header->sectionSizeHint(0)));
    const int scrollBar = tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    tree->setMinimumWidth(header->sectionSize(0) + header->sectionSizeHint(1) + scrollBar + 2 * tree->frameWidth());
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
    closeButton->setFixedSize(16, 16);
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
                                                           prompts::imageFileDialogPath,
                                                        tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    for (const QString &file : files) {
        if (file.isEmpty())
            continue;
        prompts::imageFileDialogPath = QFileInfo(file).absolutePath();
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
