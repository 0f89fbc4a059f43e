/*
 * Hosts the scene editor inside the wizard. The page creates the buttons, lends three of them to
 * the editor and lays out the editor's view and status label beside a picture; clicks are passed
 * on to the editor, which holds the paths and pictures. The background and mode belong to another
 * page and are fetched through the wizard, the background anew at each showing. Leaving the page
 * forwards is refused while the editor reports something missing.
 */
#include "templates/tmpl10/Tmpl10WizardPageScene.h"

#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/Tmpl12WizardLabel.h"
#include "templates/tmpl10/Tmpl10GPIBG.h"
#include "templates/tmpl10/Tmpl10GV.h"
#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10Point.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "templates/tmpl10/Tmpl10Wizard.h"
#include "player/QLabelDotDotDot.h"
#include "util/TitleLimits.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

QPushButton *sceneToolButton(const char *name, const char *icon, const QString &tip)
{
    // Created without a parent; the layout it is put into hands it to the page. The 21-pixel icon
    // leaves 2 pixels on each side of the 25-pixel button.
    auto *button = new QPushButton;
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setFixedSize(25, 25);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(21, 21));
    button->setToolTip(tip);
    return button;
}

QPushButton *sceneTextButton(const char *name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

Tmpl10WizardPageScene::Tmpl10WizardPageScene(Tmpl10Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), wizard(wizard), exerciseDir(wizard->exerciseFolder())
{
    setTitle(tr("Scéna"));
    setSubTitle(tr("Vložte obrázky a vytvořte cesty, po kterých se budou pohybovat."));
    btnNewPath = sceneTextButton("btnNewPath", tr("Nová cesta"));
    btnNewImage = sceneTextButton("btnNewImage", tr("Nový obrázek"));
    btnDelete = sceneTextButton("btnDelete", tr("Smazat"));
    btnZoomOut = sceneToolButton("btnZoomOut", ":/editimage/resources/images/zoom_out.png", tr("Oddálit"));
    btnZoomIn = sceneToolButton("btnZoomIn", ":/editimage/resources/images/zoom_in.png", tr("Přiblížit"));
    btnHand = sceneToolButton("btnHand", ":/graphicstoolbox/resources/images/hand.png", QString());

    // The three buttons have to exist by now, because the editor is given their pointers when it
    // is built.
    Tmpl10SceneEditor::Controls controls;
    controls.delButton = btnDelete;
    controls.zoomMinusButton = btnZoomOut;
    controls.handButton = btnHand;
    // The page is passed twice, once as the host that the editor calls back and once as the widget
    // it works over.
    editor = new Tmpl10SceneEditor(this, this, exerciseDir, controls);
    // Both usable from the start: deleting with nothing selected does nothing.
    btnDelete->setEnabled(true);
    // Set after the editor is built, so that these states override any its constructor gave the
    // buttons.
    btnHand->setEnabled(true);

    auto *outer = new QHBoxLayout(this);
    outer->addWidget(new Tmpl12WizardLabel(
                         QPixmap(QStringLiteral(":/wizard/tmpl10/resources/images/wizard/tmpl10/scena_3.png"))),
                     1);
    auto *column = new QVBoxLayout;
    column->addWidget(editor->view, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnNewPath);
    buttons->addWidget(btnNewImage);
    buttons->addWidget(btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(btnZoomOut);
    buttons->addWidget(btnZoomIn);
    buttons->addWidget(btnHand);
    column->addLayout(buttons);
    // A line of its own: between the buttons a hint was cut to "...".
    editor->statusLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(editor->statusLabel);
    outer->addLayout(column, 2);

    // Connected by hand: the zoom slots are not named after the object names of their buttons, so
    // connecting by name would miss them. Adding connectSlotsByName() as well could make the other
    // slots run twice per click.
    connect(btnNewPath, &QPushButton::clicked, this, &Tmpl10WizardPageScene::on_btnNewPath_clicked);
    connect(btnNewImage, &QPushButton::clicked, this, &Tmpl10WizardPageScene::on_btnNewImage_clicked);
    connect(btnDelete, &QPushButton::clicked, this, &Tmpl10WizardPageScene::on_btnDelete_clicked);
    connect(btnHand, &QPushButton::clicked, this, &Tmpl10WizardPageScene::on_btnHand_clicked);
    connect(btnZoomOut, &QPushButton::clicked, this, &Tmpl10WizardPageScene::on_butZoomMinus_clicked);
    connect(btnZoomIn, &QPushButton::clicked, this, &Tmpl10WizardPageScene::on_butZoomPlus_clicked);
}

Tmpl10WizardPageScene::~Tmpl10WizardPageScene()
{
    // The editor is no child widget, so it is deleted here. This runs before the QWidget
    // destructor removes the page's children, so the buttons lent to the editor still exist at
    // this point.
    delete editor;
}

QString Tmpl10WizardPageScene::missingContent()
{
    return editor->missingContent();
}

bool Tmpl10WizardPageScene::validatePage()
{
    // A scene in which nothing travels cannot be finished: the author is
    // told and stays on the page.
    const QString missing = missingContent();
    // QWizard calls this on Next and on Finish; returning false keeps the current page open. The
    // check is made afresh each time, so it follows later changes to the scene or the mode.
    if (missing.isEmpty())
        return true;
    refuseContent(this, missing);
    return false;
}

void Tmpl10WizardPageScene::showEvent(QShowEvent *event)
{
    // The author can go back, change the background and return, so it is painted at every showing
    // and not once in the constructor.
    QWizardPage::showEvent(event);
    repaintBackground();
}

void Tmpl10WizardPageScene::repaintBackground()
{
    // An invalid colour, as when none was chosen, becomes white.
    const QColor color = wizard->backgroundColor().isValid() ? wizard->backgroundColor() : QColor(Qt::white);
    // The name is typed or imported; it must stay inside the exercise's
    // title, and a picture that does not load is left out.
    const QString name = wizard->backgroundFile();
    // With no name the path stays empty, nothing is read and the pixmap stays null, so just the
    // colour is left to paint.
    const QString path = name.isEmpty() ? QString() : tmpl10TitleFilePath(exerciseDir, name);
    QPixmap picture;
    // The pixel limit applies while the file is read, before a pixmap is made from it.
    if (!path.isEmpty())
        picture = QPixmap::fromImage(readLimitedImage(path, maxPicturePixels()));
    // The pointer is to a local pixmap, so paintBackground() must not keep it beyond the call. It
    // is never a null pointer here, though the pixmap itself can be null.
    editor->paintBackground(color, &picture);
}

// Asks the wizard at each call and keeps no copy, so a mode changed on the optional page counts at
// once.
QString Tmpl10WizardPageScene::mode() { return wizard->mode(); }
void Tmpl10WizardPageScene::on_butZoomPlus_clicked() { editor->zoomIn(); }
void Tmpl10WizardPageScene::on_butZoomMinus_clicked() { editor->zoomOut(); }
void Tmpl10WizardPageScene::on_btnNewPath_clicked() { editor->startNewPath(); }
void Tmpl10WizardPageScene::on_btnDelete_clicked() { editor->deleteSelected(); }
void Tmpl10WizardPageScene::on_btnHand_clicked() { editor->armHand(); }

void Tmpl10WizardPageScene::on_btnNewImage_clicked()
{
    editor->chooseNewPicture();
}

} // namespace vq

#include "moc_Tmpl10WizardPageScene.cpp"
