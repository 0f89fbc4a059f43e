#include "templates/tmpl8/Tmpl8Dialog.h"

#include "app/FloatKeyboard.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/ExercisePreview.h"
#include "templates/tmpl8/EditBoxes.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "templates/tmpl8/Tmpl8SID.h"
#include "util/Folders.h"
#include "util/FontFunctions.h"
#include "util/ImageFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleLimits.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QPushButton *tmpl8DialogButton(QWidget *parent, const char *name, const QString &text, bool flat, bool small)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(flat);
    if (small)
        button->setMaximumSize(26, 26);
    return button;
}

QComboBox *tmpl8DialogCombo(QWidget *parent, const char *name, int minimumWidth, const QStringList &entries)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setMinimumWidth(minimumWidth);
    combo->addItems(entries);
    return combo;
}

void tmpl8DialogTable(QTableView *view)
{
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(7);
}

} // namespace

Tmpl8Dialog::Tmpl8Dialog(const QDir &folder, const QString &pageFile_, QWidget *parent)
    : QDialog(parent), helpContext(QStringLiteral("pages/instmpl8cfg.html")), pageFile(pageFile_)
{
    setupUi();
    floatkeyboard::setupButton(keybButton, false);
    dir = folder;
    hdrFont = QFont(Tmpl8Row::defaultFontFamily, 24);
    todoFont = QFont(Tmpl8Row::defaultFontFamily, 18);
    bgColor = QColor(QStringLiteral("#ffffff"));
    hdrColor = QColor(QStringLiteral("#000000"));
    todoColor = QColor(QStringLiteral("#000000"));

    contModel = new Tmpl8Model(dir, addCont, contsTableView, selAllContFont, nullptr);
    itemsModel = new Tmpl8Model(dir, addItem, itemsTableView, selAllItemsFont, contModel);
    contModel->setItemsModel(itemsModel);

    const QPixmap plus = addButtonPixmap(addCont->iconSize().width(), addCont->iconSize().height());
    addCont->setIcon(QIcon(plus));
    addItem->setIcon(QIcon(plus));

    if (QFileInfo::exists(configPath()))
        loadConfig(configPath());
    if (prefs.flag(PrefFlag::tabletOpt))
        prevButton->setEnabled(false);
}

Tmpl8Dialog::~Tmpl8Dialog()
{
    delete itemsModel;
    delete contModel;
}

QString Tmpl8Dialog::configPath() const
{
    return dir.path() + QDir::separator() + QStringLiteral("sample.xml");
}

void Tmpl8Dialog::setupUi()
{
    setObjectName(QStringLiteral("Tmpl8Dialog"));
    setWindowTitle(tr("Konfigurátor cvičení s kontejnery"));
    resize(733, 592);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(11, 11, 11, 11);
    outer->setSpacing(6);

    auto *top = new QGroupBox(this);
    auto *topLayout = new QVBoxLayout(top);
    auto *bgLine = new QHBoxLayout;
    bgLine->addWidget(new QLabel(tr("Pozadí:"), top));
    bgImg = new QLineEdit(top);
    bgImg->setObjectName(QStringLiteral("bgImg"));
    bgImg->setReadOnly(true);
    bgImg->setToolTip(tr("Obrázek na pozadí"));
    bgImg->setWhatsThis(tr("Obrázek na pozadí"));
    selBgImg = tmpl8DialogButton(top, "selBgImg", tr("Vyber"), false, false);
    selBgImg->setToolTip(tr("Vybrat pozadí"));
    selBgImg->setWhatsThis(tr("Výběr obrázku na pozadí"));
    clearBgImg = tmpl8DialogButton(top, "clearBgImg", QString(), true, true);
    clearBgImg->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    clearBgImg->setToolTip(tr("Smazat pozadí"));
    clearBgImg->setWhatsThis(tr("Zrušení obrázku na pozadí"));
    selBgCol = tmpl8DialogButton(top, "selBgCol", QString(), true, true);
    selBgCol->setStyleSheet(QStringLiteral("background: white"));
    selBgCol->setWhatsThis(tr("Výběr barvy pozadí"));
    selMode = tmpl8DialogCombo(top, "selMode", 100, {tr("Drag&Drop"), tr("Click&Click")});
    selMode->setWhatsThis(tr("Způsob výběru položek"));
    bgLine->addWidget(bgImg);
    bgLine->addWidget(selBgImg);
    bgLine->addWidget(clearBgImg);
    bgLine->addWidget(selBgCol);
    bgLine->addWidget(new QLabel(tr("Výběr:"), top));
    bgLine->addWidget(selMode);
    topLayout->addLayout(bgLine);

    auto textLine = [top, topLayout](const QString &label, QLineEdit *&edit, const char *editName,
                                     QPushButton *&font, const char *fontName, QPushButton *&color,
                                     const char *colorName) {
        auto *line = new QHBoxLayout;
        line->addWidget(new QLabel(label, top));
        edit = new QLineEdit(top);
        edit->setObjectName(QLatin1String(editName));
        font = tmpl8DialogButton(top, fontName, tr("Písmo"), false, false);
        color = tmpl8DialogButton(top, colorName, QString(), false, true);
        color->setStyleSheet(QStringLiteral("background: black"));
        line->addWidget(edit);
        line->addWidget(font);
        line->addWidget(color);
        topLayout->addLayout(line);
    };
    textLine(tr("Nadpis:"), hdrText, "hdrText", selHdrFont, "selHdrFont", selHdrCol, "selHdrCol");
    hdrText->setToolTip(tr("Nadpis zobrazený v horní části cvičení"));
    hdrText->setWhatsThis(tr("Nadpis cvičení"));
    selHdrFont->setToolTip(tr("Písmo nadpisu"));
    selHdrFont->setWhatsThis(tr("Výběr fontu nadpisu"));
    selHdrCol->setWhatsThis(tr("Výběr barvy nadpisu"));
    textLine(tr("Úkol:"), todoText, "todoText", selTodoFont, "selTodoFont", selTodoCol, "selTodoCol");
    todoText->setToolTip(tr("Úkol zobrazený pod napisem"));
    todoText->setWhatsThis(tr("Popis úkolu, v jehož plnění cvičení spočívá."));
    selTodoFont->setToolTip(tr("Písmo úkolu"));
    selTodoFont->setWhatsThis(tr("Výběr fontu úkolu"));
    selTodoCol->setWhatsThis(tr("Výběr barvy úkolu"));
    outer->addWidget(top);

    auto fontForAll = [](QWidget *parent, const char *name) {
        QPushButton *button = tmpl8DialogButton(parent, name, QString(), false, true);
        button->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/text.png")));
        button->setIconSize(QSize(22, 22));
        button->setToolTip(tr("Písmo"));
        return button;
    };

    auto *conts = new QGroupBox(tr("Kontejnery"), this);
    auto *contsLayout = new QVBoxLayout(conts);
    auto *contsLine = new QHBoxLayout;
    addCont = tmpl8DialogButton(conts, "addCont", QString(), true, true);
    contMode = tmpl8DialogCombo(conts, "contMode", 110, {tr("Pohlcování"), tr("Ponechání"), tr("Ponechání2")});
    contMode->setWhatsThis(tr("Co se stane s položkou po jejím přesunutí do kontejneru"));
    showDropArea = tmpl8DialogCombo(conts, "showDropArea", 100, {tr("Zobrazit"), tr("Skrýt")});
    showDropArea->setWhatsThis(tr("Obtažení hranic kontejnerů"));
    selAllContFont = fontForAll(conts, "selAllContFont");
    selAllContCol = tmpl8DialogButton(conts, "selAllContCol", QString(), true, true);
    selAllContCol->setWhatsThis(tr("Výběr jedné barvy pozadí pro všechny kontejnery. Přepíše barvy pozadí "
                                   "jednotlivých kontejnerů na jednu zvolenou barvu."));
    placeBoxes = tmpl8DialogButton(conts, "placeBoxes", tr("Napozicovat"), false, false);
    placeBoxes->setWhatsThis(tr("Otevře dialog, který umožňuje grafické nastavení poloh a rozměrů konejnerů a "
                                "položek."));
    contsLine->addWidget(addCont);
    contsLine->addWidget(new QLabel(tr("Režim:"), conts));
    contsLine->addWidget(contMode);
    contsLine->addWidget(new QLabel(tr("Aktivní plocha:"), conts));
    contsLine->addWidget(showDropArea);
    contsLine->addStretch();
    contsLine->addWidget(selAllContFont);
    contsLine->addWidget(new QLabel(tr("Pozadí:"), conts));
    contsLine->addWidget(selAllContCol);
    contsLine->addWidget(placeBoxes);
    contsLayout->addLayout(contsLine);
    contsTableView = new QTableView(conts);
    contsTableView->setObjectName(QStringLiteral("contsTableView"));
    tmpl8DialogTable(contsTableView);
    contsLayout->addWidget(contsTableView);
    outer->addWidget(conts);

    auto *items = new QGroupBox(tr("Položky"), this);
    auto *itemsLayout = new QVBoxLayout(items);
    auto *itemsLine = new QHBoxLayout;
    addItem = tmpl8DialogButton(items, "addItem", QString(), true, true);
    selAllItemsFont = fontForAll(items, "selAllItemsFont");
    selAllItemsCol = tmpl8DialogButton(items, "selAllItemsCol", QString(), true, true);
    selAllItemsCol->setWhatsThis(tr("Výběr jedné barvy pozadí pro všechny položky. Přepíše barvy pozadí "
                                    "jednotlivých položek na jednu zvolenou barvu."));
    itemsLine->addWidget(addItem);
    itemsLine->addStretch();
    itemsLine->addWidget(selAllItemsFont);
    itemsLine->addWidget(new QLabel(tr("Pozadí:"), items));
    itemsLine->addWidget(selAllItemsCol);
    itemsLayout->addLayout(itemsLine);
    itemsTableView = new QTableView(items);
    itemsTableView->setObjectName(QStringLiteral("itemsTableView"));
    tmpl8DialogTable(itemsTableView);
    itemsLayout->addWidget(itemsTableView);
    outer->addWidget(items);

    auto *bottom = new QHBoxLayout;
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    prevButton = tmpl8DialogButton(this, "prevButton", tr("Náhled"), false, false);
    prevButton->setToolTip(tr("Náhled v prohlížeči"));
    prevButton->setWhatsThis(tr("Spustí cvičení"));
    saveButton = tmpl8DialogButton(this, "saveButton", tr("OK"), false, false);
    saveButton->setWhatsThis(tr("Uloží změny"));
    bottom->addWidget(keybButton);
    bottom->addStretch();
    bottom->addWidget(prevButton);
    bottom->addWidget(saveButton);
    outer->addLayout(bottom);

    QMetaObject::connectSlotsByName(this);
}

bool Tmpl8Dialog::event(QEvent *event)
{
    helpContext.helpEvent(event);
    return QDialog::event(event);
}

void Tmpl8Dialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    contModel->fitColumns();
    itemsModel->fitColumns();
}

void Tmpl8Dialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    contModel->fitColumns();
    itemsModel->fitColumns();
}

void Tmpl8Dialog::chooseColor(QColor &color, QPushButton *button, bool withAlpha)
{
    const QColor chosen = prompts::getColor(color, this, tr("Zvol barvu"),
                                               withAlpha ? QColorDialog::ShowAlphaChannel
                                                         : QColorDialog::ColorDialogOptions());
    if (!chosen.isValid())
        return;
    color = chosen;
    button->setStyleSheet(QStringLiteral("background: ") + chosen.name(QColor::HexRgb));
}

void Tmpl8Dialog::on_selHdrCol_clicked() { chooseColor(hdrColor, selHdrCol, false); }
void Tmpl8Dialog::on_selTodoCol_clicked() { chooseColor(todoColor, selTodoCol, false); }
void Tmpl8Dialog::on_selBgCol_clicked() { chooseColor(bgColor, selBgCol, true); }

void Tmpl8Dialog::on_selHdrFont_clicked()
{
    chooseFont(hdrFont, this, false, false, false, false);
}

void Tmpl8Dialog::on_selTodoFont_clicked()
{
    chooseFont(todoFont, this, false, false, false, false);
}

void Tmpl8Dialog::on_selBgImg_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí"), prompts::imageFileDialogPath(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    QString name;
    QPixmap picture = QPixmap::fromImage(readLimitedImage(file, maxPicturePixels()));
    const bool loads = !picture.isNull();
    if (loads
        && prompts::warning(this, tr("Vkládání obrázku pozadí"), tr("Rozšířit vpravo o bílý pruh pod tlačítky?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
               == QMessageBox::Yes) {
        picture = picture.scaled(900, 768, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        extendPixmap(picture, QColor(255, 255, 255), 1124 - picture.width(), 768 - picture.height());
        // The title's own user images, named relative to the exercise folder
        // ("../../images/user_images/..." for a folder directly under "swf"):
        // new exercises lie a level deeper, in "swf/user_swf".
        const QString target = tmpl8TitleFolder(dir) + QStringLiteral("/images/user_images");
        if (makePath(target)) {
            const QString saved = savePixmapToFolder(QFileInfo(file).fileName(), picture, QDir(target));
            if (!saved.isEmpty())
                name = QDir(dir.absolutePath()).relativeFilePath(saved);
        }
    } else {
        name = importUserImage(file, dir, QSize(1124, 768), Qt::KeepAspectRatio);
    }
    bgImg->setText(name);
}

void Tmpl8Dialog::on_clearBgImg_clicked()
{
    bgImg->clear();
}

void Tmpl8Dialog::setFontForAll(Tmpl8Model *model, const QString &question)
{
    const QList<Tmpl8Row *> &rows = model->rows();
    if (rows.isEmpty())
        return;
    if (prompts::warning(this, tr("Nastavení fontu"), question, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    QFont font = rows.first()->font;
    for (const Tmpl8Row *row : rows) {
        if (row->font != font) {
            font = QFont();
            break;
        }
    }
    if (!chooseFont(font, this, false, false, false, false))
        return;
    for (Tmpl8Row *row : rows)
        row->font = font;
}

void Tmpl8Dialog::setColorForAll(Tmpl8Model *model, QColor &last, QPushButton *button, const QString &question)
{
    if (prompts::warning(this, tr("Nastavení pozadí"), question, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    const QColor chosen = prompts::getColor(last, this, tr("Zvol barvu"), QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid())
        return;
    if (chosen.alpha() == 0) {
        last = QColor();
        button->setStyleSheet(QString());
        button->setText(QStringLiteral("X"));
    } else {
        last = chosen;
        button->setStyleSheet(QStringLiteral("background: ") + chosen.name(QColor::HexRgb));
        button->setText(QString());
    }
    for (Tmpl8Row *row : model->rows())
        row->setColor(last);
}

void Tmpl8Dialog::on_selAllContFont_clicked()
{
    setFontForAll(contModel, tr("Nastavit font všech kontejnerů?"));
}

void Tmpl8Dialog::on_selAllItemsFont_clicked()
{
    setFontForAll(itemsModel, tr("Nastavit font všech položek?"));
}

void Tmpl8Dialog::on_selAllContCol_clicked()
{
    setColorForAll(contModel, allContColor, selAllContCol, tr("Nastavit pozadí všech kontejnerů?"));
}

void Tmpl8Dialog::on_selAllItemsCol_clicked()
{
    setColorForAll(itemsModel, allItemsColor, selAllItemsCol, tr("Nastavit pozadí všech položek?"));
}

void Tmpl8Dialog::on_placeBoxes_clicked()
{
    contModel->autoPlaceBoxes();
    itemsModel->autoPlaceBoxes();
    QList<EditBoxesBox> boxes;
    auto collect = [this, &boxes](const QList<Tmpl8Row *> &rows, const QColor &handle) {
        for (const Tmpl8Row *row : rows) {
            EditBoxesBox box;
            box.rect = QRect(QPoint(row->left, row->top), QPoint(row->right, row->bottom));
            box.image = tmpl8PicturePath(dir, row->imageFile());
            box.color = row->color();
            box.handleColor = handle;
            boxes.append(box);
        }
    };
    collect(contModel->rows(), QColor(255, 0, 0));
    collect(itemsModel->rows(), QColor(255, 0, 190));
    EditBoxes editor(boxes, tmpl8PicturePath(dir, bgImg->text()), this);
    if (prompts::runOnDialogStack(&editor) != QDialog::Accepted)
        return;
    const QList<QRect> placed = editor.boxes();
    int at = 0;
    for (const QList<Tmpl8Row *> *rows : {&contModel->rows(), &itemsModel->rows()}) {
        for (Tmpl8Row *row : *rows) {
            if (at >= placed.size())
                return;
            const QRect &rect = placed.at(at++);
            row->left = rect.left();
            row->top = rect.top();
            row->right = rect.right();
            row->bottom = rect.bottom();
        }
    }
}

QString Tmpl8Dialog::missingContent() const
{
    if (contModel->rows().isEmpty())
        return tr("Cvičení nemá žádný kontejner: přidejte kontejner tlačítkem \"+\" v rámečku \"Kontejnery\".");
    // The player ends when every item that belongs somewhere is sorted;
    // with none, the pupil never gets there.
    for (const Tmpl8Row *row : itemsModel->rows())
        if (row->belongsToContainer())
            return QString();
    return tr("Žádná položka nepatří do kontejneru, cvičení by nešlo dokončit: přidejte tlačítkem \"+\" v rámečku "
              "\"Položky\" položku a vyberte jí kontejner.");
}

void Tmpl8Dialog::on_saveButton_clicked()
{
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        refuseContent(nullptr, missing);
        return;
    }
    // Accepted tells the insert action that the file is written: a file
    // that could not be written keeps the dialog open after its message.
    if (!saveConfig())
        return;
    MainWindow::unpackHtml5Exercise(dir.path() + QLatin1Char('/') + pageFile);
    accept();
}

void Tmpl8Dialog::on_prevButton_clicked()
{
    saveConfig();
    previewExercisePage(dir.path() + QLatin1Char('/') + pageFile, this);
}

} // namespace vq

#include "moc_Tmpl8Dialog.cpp"
