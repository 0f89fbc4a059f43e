/*
 * Runs the scene configurator window: it builds the controls, hosts the scene editor and keeps the
 * background, fonts and colours that the editor does not hold. The constructor works in a fixed
 * order: controls, editor, defaults, slot connections, then the existing file, which overrides the
 * defaults. Button slots either pass the action on to the editor or change a member and refresh
 * what shows it. Both preview and OK write the scene file, but OK first checks the content and
 * closes the window only after a successful write.
 */
#include "templates/tmpl10/Tmpl10Dialog.h"

#include "app/FloatKeyboard.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/ExercisePreview.h"
#include "templates/tmpl10/Tmpl10GPIBG.h"
#include "templates/tmpl10/Tmpl10GV.h"
#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "player/QLabelDotDotDot.h"
#include "util/TitleLimits.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// Opaque #rrggbb form; the style sheet paints the button in the colour it stands for.
QString tmpl10ColorStyle(const QColor &color)
{
    return QStringLiteral("background: ") + color.name();
}

// The object name is more than a label: connectSlotsByName() pairs it with the slot
// on_<name>_clicked, so renaming a button here without its slot leaves it dead.
QPushButton *tmpl10UiButton(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

// Has no text; the colour appears once showColors() or repaintBackground() sets the style sheet.
QPushButton *tmpl10UiColorButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(26, 26);
    return button;
}

QPushButton *tmpl10UiIconButton(QWidget *parent, const char *name, const char *icon, const QString &tip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setMaximumSize(25, 25);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(21, 21));
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

QLineEdit *tmpl10UiEdit(QWidget *parent, const char *name, const QString &tip)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setToolTip(tip);
    return edit;
}

} // namespace

// Lays out three form rows, the room for the scene and a bottom row of buttons. layoutGV and
// bottomCenterLayout stay empty here; the constructor puts the editor's view and status label into
// them.
void Tmpl10Dialog::Ui::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("Tmpl10Dialog"));
    dialog->resize(800, 540);
    dialog->setWindowTitle(Tmpl10Dialog::tr("Konfigurátor scény"));
    auto *outer = new QVBoxLayout(dialog);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    outer->addLayout(form);

    label_5 = new QLabel(Tmpl10Dialog::tr("Pozadí:"), dialog);
    label_5->setObjectName(QStringLiteral("label_5"));
    bgImg = tmpl10UiEdit(dialog, "bgImg", Tmpl10Dialog::tr("Obrázek na pozadí"));
    // The name comes only from an imported picture or the scene file, never from typing, because
    // toXml() writes this text as the background reference.
    bgImg->setReadOnly(true);
    selBgImg = tmpl10UiButton(dialog, "selBgImg", Tmpl10Dialog::tr("Vyber"), Tmpl10Dialog::tr("Vybrat pozadí"));
    clearBgImg = tmpl10UiButton(dialog, "clearBgImg", QString(), Tmpl10Dialog::tr("Smazat pozadí"));
    clearBgImg->setMaximumSize(26, 26);
    clearBgImg->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    clearBgImg->setIconSize(QSize(16, 16));
    selBgCol = tmpl10UiColorButton(dialog, "selBgCol");
    label = new QLabel(Tmpl10Dialog::tr("Režim:"), dialog);
    label->setObjectName(QStringLiteral("label"));
    mode = new QComboBox(dialog);
    mode->setObjectName(QStringLiteral("mode"));
    // The order is fixed by mode() and loadConfig(), which work with the indexes 0, 1 and 2. A new
    // entry or another order has to be matched in both.
    mode->addItems({Tmpl10Dialog::tr("Ruční přesun"), Tmpl10Dialog::tr("Odlet"), Tmpl10Dialog::tr("Přesun kliknutím")});
    mode->setToolTip(Tmpl10Dialog::tr("Ražim pohybu v cestách"));
    // A scene without a file starts in mode "click2".
    mode->setCurrentIndex(2);
    auto *bgRow = new QHBoxLayout;
    bgRow->addWidget(bgImg);
    bgRow->addWidget(selBgImg);
    bgRow->addWidget(clearBgImg);
    bgRow->addWidget(selBgCol);
    bgRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bgRow->addWidget(label);
    bgRow->addWidget(mode);
    form->addRow(label_5, bgRow);

    label_4 = new QLabel(Tmpl10Dialog::tr("Nadpis:"), dialog);
    label_4->setObjectName(QStringLiteral("label_4"));
    hdrText = tmpl10UiEdit(dialog, "hdrText", Tmpl10Dialog::tr("Nadpis zobrazený v horní části cvičení"));
    selHdrFont = tmpl10UiButton(dialog, "selHdrFont", Tmpl10Dialog::tr("Písmo"), Tmpl10Dialog::tr("Písmo nadpisu"));
    selHdrCol = tmpl10UiColorButton(dialog, "selHdrCol");
    auto *hdrRow = new QHBoxLayout;
    hdrRow->addWidget(hdrText);
    hdrRow->addWidget(selHdrFont);
    hdrRow->addWidget(selHdrCol);
    form->addRow(label_4, hdrRow);

    label_19 = new QLabel(Tmpl10Dialog::tr("Úkol:"), dialog);
    label_19->setObjectName(QStringLiteral("label_19"));
    label_19->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    todoText = tmpl10UiEdit(dialog, "todoText", Tmpl10Dialog::tr("Úkol zobrazený pod napisem"));
    selTodoFont = tmpl10UiButton(dialog, "selTodoFont", Tmpl10Dialog::tr("Písmo"), Tmpl10Dialog::tr("Písmo úkolu"));
    selTodoCol = tmpl10UiColorButton(dialog, "selTodoCol");
    auto *todoRow = new QHBoxLayout;
    todoRow->addWidget(todoText);
    todoRow->addWidget(selTodoFont);
    todoRow->addWidget(selTodoCol);
    form->addRow(label_19, todoRow);

    layoutGV = new QVBoxLayout;
    layoutGV->setObjectName(QStringLiteral("layoutGV"));
    // The only part with a stretch factor, so the scene gets the extra height when the window
    // grows.
    outer->addLayout(layoutGV, 1);

    auto *bottom = new QHBoxLayout;
    newPathButton = tmpl10UiButton(dialog, "newPathButton", Tmpl10Dialog::tr("Nová cesta"), QString());
    newImgButton = tmpl10UiButton(dialog, "newImgButton", Tmpl10Dialog::tr("Nový obrázek"), QString());
    delButton = tmpl10UiButton(dialog, "delButton", Tmpl10Dialog::tr("Smazat"), QString());
    // Disabled at the start, like butHand below. Both buttons are handed to the editor, and
    // keyPressEvent() reads their state to decide whether a key may act.
    delButton->setEnabled(false);
    bottomCenterLayout = new QVBoxLayout;
    bottomCenterLayout->setObjectName(QStringLiteral("bottomCenterLayout"));
    keybButton = new QToolButton(dialog);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    butZoomMinus = tmpl10UiIconButton(dialog, "butZoomMinus", ":/panel/resources/images/zoom_out.png",
                                      Tmpl10Dialog::tr("Oddálit"));
    butZoomPlus = tmpl10UiIconButton(dialog, "butZoomPlus", ":/panel/resources/images/zoom_in.png",
                                     Tmpl10Dialog::tr("Přiblížit"));
    butHand = tmpl10UiIconButton(dialog, "butHand", ":/graphicstoolbox/resources/images/hand.png", QString());
    butHand->setEnabled(false);
    prevButton = tmpl10UiButton(dialog, "prevButton", Tmpl10Dialog::tr("Náhled"), Tmpl10Dialog::tr("Náhled v prohlížeči"));
    saveButton = tmpl10UiButton(dialog, "saveButton", Tmpl10Dialog::tr("OK"), QString());
    bottom->addWidget(newPathButton);
    bottom->addWidget(newImgButton);
    bottom->addWidget(delButton);
    bottom->addLayout(bottomCenterLayout, 1);
    bottom->addWidget(keybButton);
    bottom->addWidget(butZoomMinus);
    bottom->addWidget(butZoomPlus);
    bottom->addWidget(butHand);
    bottom->addWidget(prevButton);
    bottom->addWidget(saveButton);
    outer->addLayout(bottom);
}

Tmpl10Dialog::Tmpl10Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
    : QDialog(parent, Qt::Window), pageFile(pageFile), help(QStringLiteral("pages/instmpl10cfg.html"))
{
    ui = new Ui;
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);

    exerciseDir = folder;
    // The trailing separator lets file names simply be appended: "/t/ex1" becomes "/t/ex1/", and
    // the scene file "/t/ex1/tmpl10_sample.xml".
    folderPath = folder.path() + QDir::separator();
    configPath = folderPath + QStringLiteral("tmpl10_sample.xml");

    // The editor gets these buttons from outside, so they must exist before it is created.
    Tmpl10SceneEditor::Controls controls;
    controls.delButton = ui->delButton;
    controls.zoomMinusButton = ui->butZoomMinus;
    controls.handButton = ui->butHand;
    // Has to exist before repaintBackground() and loadConfig() run, as both use it without a
    // check.
    editor = new Tmpl10SceneEditor(this, this, folder, controls);
    ui->bottomCenterLayout->addWidget(editor->statusLabel);
    ui->layoutGV->addWidget(editor->view);

    // Defaults for a new scene; loadConfig() replaces what the file provides.
    bgColor = QColor(255, 255, 255);
    hdrColor = Qt::black;
    hdrFont = QApplication::font();
    hdrFont.setPointSize(24);
    todoColor = Qt::black;
    todoFont = QApplication::font();
    todoFont.setPointSize(18);
    // Relies on the object names given in setupUi(). slot_mode_currentIndexChanged does not follow
    // the on_<name>_<signal> pattern, so it stays unconnected until the explicit connect below.
    QMetaObject::connectSlotsByName(this);
    repaintBackground();
    showColors();

    // A missing file is not an error: the scene is new and keeps the defaults.
    if (QFileInfo::exists(configPath))
        loadConfig();
    // Only now: a file read in mode "move" raises no warning.
    connect(ui->mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Tmpl10Dialog::slot_mode_currentIndexChanged);
    if (prefs.flag(PrefFlag::tabletOpt))
        ui->prevButton->setEnabled(false);
}

Tmpl10Dialog::~Tmpl10Dialog()
{
    // The editor was handed bgPicture and some of the buttons, so it goes first, while they still
    // exist. Deleting ui frees just the struct of pointers; the widgets are children of the dialog
    // and are destroyed with its base class.
    delete editor;
    delete bgPicture;
    delete ui;
}

bool Tmpl10Dialog::event(QEvent *event)
{
    // The help context sees each event first, but its result is not used: the event is then
    // handled as usual.
    help.helpEvent(event);
    return QDialog::event(event);
}

// Receives keys that the focused widget did not take, so a space typed into a text field does not
// arm the hand. Space and Delete follow the enabled state of their buttons, since calling a slot
// directly bypasses it.
void Tmpl10Dialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (ui->butHand->isEnabled())
            on_butHand_clicked();
        break;
    case Qt::Key_Plus:
        on_butZoomPlus_clicked();
        break;
    case Qt::Key_Minus:
        on_butZoomMinus_clicked();
        break;
    case Qt::Key_Delete:
        if (ui->delButton->isEnabled())
            on_delButton_clicked();
        break;
    default:
        break;
    }
    // The base class gets every key as well; Escape still closes the dialog through it.
    QDialog::keyPressEvent(event);
}

void Tmpl10Dialog::on_butZoomPlus_clicked() { editor->zoomIn(); }
void Tmpl10Dialog::on_butZoomMinus_clicked() { editor->zoomOut(); }
void Tmpl10Dialog::on_newPathButton_clicked() { editor->startNewPath(); }
void Tmpl10Dialog::on_delButton_clicked() { editor->deleteSelected(); }
void Tmpl10Dialog::on_butHand_clicked() { editor->armHand(); }

// Translates the list index into the word stored in the file, so the word does not depend on the
// interface language: index 1 gives "click". Any index other than 0 and 1, even -1 for no
// selection, gives "click2".
QString Tmpl10Dialog::mode()
{
    switch (ui->mode->currentIndex()) {
    case 0: return QStringLiteral("move");
    case 1: return QStringLiteral("click");
    default: return QStringLiteral("click2");
    }
}

void Tmpl10Dialog::on_newImgButton_clicked()
{
    editor->chooseNewPicture();
}

void Tmpl10Dialog::showColors()
{
    ui->selBgCol->setStyleSheet(tmpl10ColorStyle(bgColor));
    ui->selHdrCol->setStyleSheet(tmpl10ColorStyle(hdrColor));
    ui->selTodoCol->setStyleSheet(tmpl10ColorStyle(todoColor));
}

void Tmpl10Dialog::repaintBackground()
{
    // Colours are replaced only by valid ones elsewhere; this keeps white as the last resort
    // before painting.
    if (!bgColor.isValid())
        bgColor = QColor(255, 255, 255);
    ui->selBgCol->setStyleSheet(tmpl10ColorStyle(bgColor));
    // bgPicture is null when there is no background picture and is passed on like that.
    editor->paintBackground(bgColor, bgPicture);
}

bool Tmpl10Dialog::loadBackground(const QString &name, bool scaleToScene)
{
    // The old picture goes before the new one is tried, so after a failure there is none. Callers
    // must follow with repaintBackground(), because the editor was last given the deleted pointer.
    delete bgPicture;
    bgPicture = nullptr;
    // The name comes from the file or the importer: it must stay inside the
    // exercise's title.
    const QString path = tmpl10TitleFilePath(exerciseDir, name);
    if (path.isEmpty())
        return false;
    // The pixel limit also applies to pictures already in the title; one that cannot be read comes
    // back null.
    const QImage image = readLimitedImage(path, maxPicturePixels());
    if (image.isNull())
        return false;
    QPixmap picture = QPixmap::fromImage(image);
    // Only shrinks, keeping the proportions: 1600 x 900 becomes 1024 x 576, while 800 x 600 stays.
    // Loading a scene asks for this; a freshly picked picture keeps its imported size.
    if (scaleToScene && (picture.width() > 1024 || picture.height() > 768))
        picture = picture.scaled(1024, 768, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    bgPicture = new QPixmap(picture);
    return true;
}

void Tmpl10Dialog::on_selBgImg_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí"), prompts::imageFileDialogPath(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    // Cancelled: the present background stays.
    if (file.isEmpty())
        return;
    // The function returns a reference, so this assignment remembers the folder for the next
    // picture dialog.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    const QString name = importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio);
    const QString failure = tr("Soubor %1 se nepodařilo zpracovat jako obrázek.").arg(QDir::toNativeSeparators(file));
    // A failed import leaves the former background untouched, unlike a failed load below, which
    // has already dropped it and therefore clears the name too.
    if (name.isEmpty()) {
        prompts::critical(this, tr("Chyba"), failure, QMessageBox::Ok);
        return;
    }
    if (loadBackground(name, false)) {
        ui->bgImg->setText(name);
    } else {
        ui->bgImg->clear();
        prompts::critical(this, tr("Chyba"), failure, QMessageBox::Ok);
    }
    repaintBackground();
}

void Tmpl10Dialog::on_clearBgImg_clicked()
{
    ui->bgImg->clear();
    // Without a loaded picture only the name has to go; the painted scene does not change.
    if (bgPicture) {
        delete bgPicture;
        bgPicture = nullptr;
        repaintBackground();
    }
}

void Tmpl10Dialog::on_selBgCol_clicked()
{
    const QColor chosen = prompts::getColor(bgColor, this, tr("Zvol barvu pozadí"));
    // An invalid colour means the choice was cancelled.
    if (chosen.isValid())
        bgColor = chosen;
    repaintBackground();
}

void Tmpl10Dialog::on_selHdrFont_clicked()
{
    // No refresh follows, as it does for the colours: no control here is styled with the chosen
    // font.
    chooseFont(hdrFont, this);
}

void Tmpl10Dialog::on_selHdrCol_clicked()
{
    const QColor chosen = prompts::getColor(hdrColor, this, tr("Zvol barvu nadpisu"));
    if (chosen.isValid())
        hdrColor = chosen;
    showColors();
}

void Tmpl10Dialog::on_selTodoFont_clicked()
{
    chooseFont(todoFont, this);
}

void Tmpl10Dialog::on_selTodoCol_clicked()
{
    const QColor chosen = prompts::getColor(todoColor, this, tr("Zvol barvu zadání úkolu"));
    if (chosen.isValid())
        todoColor = chosen;
    showColors();
}

// Warns about what mode "move" will cost but changes no path. The flags are dropped when the file
// text is built, so switching back before a save or preview keeps them.
void Tmpl10Dialog::slot_mode_currentIndexChanged(int index)
{
    if (index != 0)
        return;
    int flagged = 0;
    for (Tmpl10Path *path = editor->paths; path; path = path->next) {
        if (path->startAll)
            ++flagged;
    }
    const QString title = tr("Cesta v režimu ") + ui->mode->itemText(0);
    QString text = tr("Cesty budou dvoubodové lineární, použijí se pouze první dva body.");
    if (flagged > 0) {
        text += QStringLiteral("\n\n");
        if (flagged == 1) {
            text += tr("Jedna cesta má nastaven příznak \"Odletí i ostatní\". Při ukládání v tomto režimu bude zahozen.");
        } else {
            // Czech needs a different noun and verb form from five up: 3 gives "Tři cesty mají", 7
            // gives "7 cest má". The common ending is added after it.
            if (flagged == 2)
                text += tr("Dvě cesty mají");
            else if (flagged == 3)
                text += tr("Tři cesty mají");
            else if (flagged == 4)
                text += tr("Čtyři cesty mají");
            else
                text += QString::number(flagged) + tr(" cest má");
            text += tr(" nastaven příznak \"Odletí i ostatní\". Při ukládání v tomto režimu budou příznaky "
                       "\"Odletí i ostatní\" zahozeny.");
        }
        prompts::warning(this, title, text, QMessageBox::Ok);
    } else {
        // With no flag to lose, the two-point rule is only a notice, not a warning.
        prompts::information(this, title, text, QMessageBox::Ok);
    }
}

// Writes the real scene file, so closing the window afterwards does not take the previewed changes
// back. Unlike OK, it accepts an unfinished scene.
void Tmpl10Dialog::on_prevButton_clicked()
{
    // A failed write has been reported; the preview shows what the file holds.
    writeConfig();
    previewExercisePage(folderPath + pageFile, this);
}

void Tmpl10Dialog::on_saveButton_clicked()
{
    // A scene in which nothing travels cannot be finished: the author is
    // told and the dialog stays open with the scene.
    const QString missing = editor->missingContent();
    if (!missing.isEmpty()) {
        refuseContent(nullptr, missing);
        return;
    }
    // The caller takes Accepted as a written file: a failed write keeps the
    // dialog open after its warning, so nothing is placed without its file.
    if (!writeConfig())
        return;
    MainWindow::unpackHtml5Exercise(folderPath + pageFile);
    accept();
}

} // namespace vq

#include "moc_Tmpl10Dialog.cpp"
