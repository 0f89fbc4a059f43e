/*
 * Changes all collected rows at once before the file is written. The colour and font buttons write
 * straight into the rows held by the wizard's container and item pages, so nothing has to be
 * applied when the page is left. The layout button works on copies instead: it joins containers
 * and items into one list of boxes, runs the editor on it and stores the rectangles by position
 * only if the editor was accepted.
 */
#include "templates/tmpl8/Tmpl8WizardPageFinish.h"

#include "app/Prompts.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl8/EditBoxes.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Wizard.h"
#include "templates/tmpl8/Tmpl8WizardCont.h"
#include "templates/tmpl8/Tmpl8WizardItem.h"
#include "util/FontFunctions.h"
#include "util/ItemIcons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// A font button carries the text icon; a colour button starts white and serves as a swatch of the
// last colour chosen here, not of the colours the rows have now.
QPushButton *tmpl8FinishButton(const QString &name, bool font)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setFixedSize(26, 26);
    if (font)
        button->setIcon(QIcon(*iconText()));
    else
        button->setStyleSheet(QStringLiteral("background: white"));
    return button;
}

// The layout is returned without a parent; adding it to the form hands over its ownership and
// gives the buttons their parent widget.
QHBoxLayout *tmpl8FinishRow(QPushButton *color, QPushButton *font)
{
    auto *row = new QHBoxLayout;
    row->addWidget(color);
    row->addWidget(font);
    row->addStretch(1);
    return row;
}

// Appends one box for each row, so calling it twice on the same list puts the second group behind
// the first. The rows themselves are only read.
template <typename Row>
void tmpl8FinishBoxes(QList<EditBoxesBox> &boxes, const QList<Row *> &rows, bool itemsBand, const QDir &dir,
                      const QColor &handle)
{
    QList<QRect> rects;
    for (const Row *row : rows)
        rects << row->rect;
    // Places a local copy, unlike configText, which writes the places back; a cancelled editor
    // therefore leaves unplaced rows unplaced.
    tmpl8PlaceBoxes(rects, itemsBand);
    for (int i = 0; i < rows.size(); ++i) {
        EditBoxesBox box;
        box.rect = rects.at(i);
        const QString image = rows.at(i)->image;
        // An empty name stays empty; joining it to the folder would give the path of the folder
        // itself as the image.
        box.image = image.isEmpty() ? QString() : dir.path() + QDir::separator() + image;
        box.color = rows.at(i)->color;
        box.handleColor = handle;
        boxes << box;
    }
}

} // namespace

Tmpl8WizardPageFinish::Tmpl8WizardPageFinish(Tmpl8Wizard *wizard_, QWidget *parent)
    : QWizardPage(parent), wizard(wizard_)
{
    setTitle(tr("Dokončit"));
    setSubTitle(tr("Zde můžete cvičení dále upravit."));
    QVBoxLayout *column =
        wizardPageColumn(this, QPixmap(QStringLiteral(":/wizard/tmpl8/resources/images/wizard/tmpl8/kontejner_5.png")));
    auto *form = new QFormLayout;
    column->addLayout(form);
    btnContColor = tmpl8FinishButton(QStringLiteral("btnContColor"), false);
    btnContFont = tmpl8FinishButton(QStringLiteral("btnContFont"), true);
    form->addRow(tr("Všechny kontejnery:"), tmpl8FinishRow(btnContColor, btnContFont));
    btnItemColor = tmpl8FinishButton(QStringLiteral("btnItemColor"), false);
    btnItemFont = tmpl8FinishButton(QStringLiteral("btnItemFont"), true);
    form->addRow(tr("Všechny položky:"), tmpl8FinishRow(btnItemColor, btnItemFont));
    btnBoxes = new QPushButton(tr("Zarovnat"));
    btnBoxes->setObjectName(QStringLiteral("btnBoxes"));
    auto *boxesRow = new QHBoxLayout;
    boxesRow->addWidget(btnBoxes);
    boxesRow->addStretch(1);
    column->addLayout(boxesRow);
    column->addStretch(1);
    // The slots are connected by hand. Their names also fit Qt's automatic on_name_signal scheme,
    // so a call to connectSlotsByName on this page would make each click run its slot twice.
    connect(btnContColor, &QPushButton::clicked, this, &Tmpl8WizardPageFinish::on_btnContColor_clicked);
    connect(btnContFont, &QPushButton::clicked, this, &Tmpl8WizardPageFinish::on_btnContFont_clicked);
    connect(btnItemColor, &QPushButton::clicked, this, &Tmpl8WizardPageFinish::on_btnItemColor_clicked);
    connect(btnItemFont, &QPushButton::clicked, this, &Tmpl8WizardPageFinish::on_btnItemFont_clicked);
    connect(btnBoxes, &QPushButton::clicked, this, &Tmpl8WizardPageFinish::on_btnBoxes_clicked);
}

void Tmpl8WizardPageFinish::on_btnContColor_clicked()
{
    const QColor chosen = prompts::getColor(QColor(), this, tr("Zvol barvu kontejnerů"));
    // An invalid colour means nothing was chosen: the rows and the swatch stay as they were.
    if (!chosen.isValid())
        return;
    // Only containers already in the list change; one added later takes the colour of its own
    // page. The transparency of each row is kept.
    for (Tmpl8WizardCont *cont : wizard->containers())
        cont->color = chosen;
    btnContColor->setStyleSheet(wizardSwatchStyle(chosen.name()));
}

void Tmpl8WizardPageFinish::on_btnItemColor_clicked()
{
    const QColor chosen = prompts::getColor(QColor(), this, tr("Zvol barvu položek"));
    if (!chosen.isValid())
        return;
    // The list is a const reference, but it holds pointers to mutable rows, so the page's own
    // items change here.
    for (Tmpl8WizardItem *item : wizard->items())
        item->color = chosen;
    btnItemColor->setStyleSheet(wizardSwatchStyle(chosen.name()));
}

void Tmpl8WizardPageFinish::on_btnContFont_clicked()
{
    // The choice starts from Arial 18, the font resetFields gives a new row, and not from the
    // fonts the rows have, which may differ from each other.
    QFont font(QStringLiteral("Arial"), 18);
    if (!chooseFont(font, this))
        return;
    for (Tmpl8WizardCont *cont : wizard->containers())
        cont->font = font;
}

void Tmpl8WizardPageFinish::on_btnItemFont_clicked()
{
    QFont font(QStringLiteral("Arial"), 18);
    // Without an accepted font the function returns before the loop, so no item loses its own
    // font.
    if (!chooseFont(font, this))
        return;
    for (Tmpl8WizardItem *item : wizard->items())
        item->font = font;
}

void Tmpl8WizardPageFinish::on_btnBoxes_clicked()
{
    const QDir dir = wizard->exerciseFolder();
    QList<EditBoxesBox> boxes;
    // Containers go in before items, and the loop that stores the result relies on this order. The
    // handle colours tell the groups apart: red for containers, pink for items.
    tmpl8FinishBoxes(boxes, wizard->containers(), false, dir, QColor(255, 0, 0));
    tmpl8FinishBoxes(boxes, wizard->items(), true, dir, QColor(255, 0, 190));
    const QString backdrop = dir.path() + QDir::separator() + wizard->backgroundName();
    EditBoxes editor(boxes, backdrop, this);
    // Any result but Accepted drops the editor's rectangles together with the automatic places
    // worked out for it.
    if (prompts::runOnDialogStack(&editor) == QDialog::Accepted) {
        const QList<QRect> rects = editor.boxes();
        const QList<Tmpl8WizardCont *> &conts = wizard->containers();
        const QList<Tmpl8WizardItem *> &items = wizard->items();
        for (int i = 0; i < rects.size(); ++i) {
            // Undoes the joining by index: with 3 containers and 2 items, rectangles 0 to 2 go to
            // the containers and 3 and 4 to items 0 and 1. The second test ignores rectangles
            // beyond the last item.
            if (i < conts.size())
                conts.at(i)->rect = rects.at(i);
            else if (i - conts.size() < items.size())
                items.at(i - conts.size())->rect = rects.at(i);
        }
    }
}

} // namespace vq

#include "moc_Tmpl8WizardPageFinish.cpp"
