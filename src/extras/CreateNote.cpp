/*
 * Builds the dialog for a new link and sends its contents to the web service. The constructor
 * assembles the fields from the small helpers and wires the buttons by object name. Choosing a
 * picture only fills the picture field, with a path relative to the title's folder. Pressing OK
 * copies everything the request needs into locals, waits for the answer through ServiceWait, and
 * then either reports a failure or starts the main window's note list thread. The dialog or the
 * main window may disappear during that wait, so both are checked again before they are used.
 */
#include "extras/CreateNote.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "titledb/FilePage.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/LinkText.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vq {

namespace {

// The translation context has to equal the one named in the QT_TRANSLATE_NOOP marks of the
// constructor, or the texts will not be found in the catalogue.
QString uiText(const char *text)
{
    return QCoreApplication::translate("CreateNote", text);
}

// The spacer expands vertically, so spare height is shared among the gaps and the rows keep their
// own height.
void addGap(QVBoxLayout *layout)
{
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

QLineEdit *addField(QVBoxLayout *layout, QWidget *owner, const char *label, const char *name)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(uiText(label), owner));
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    row->addWidget(edit);
    layout->addLayout(row);
    return edit;
}

// The object name matters beyond lookup: the automatic slot connection in the constructor matches
// on it.
QPushButton *addButton(QHBoxLayout *row, QWidget *owner, const char *text, const char *name)
{
    auto *button = new QPushButton(uiText(text), owner);
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    return button;
}

} // namespace

CreateNote::CreateNote(const QPoint &pos_, QWidget *parent) : QDialog(parent), pos(pos_)
{
    setObjectName(QStringLiteral("CreateNote"));
    resize(600, 160);
    setWindowTitle(uiText(QT_TRANSLATE_NOOP("CreateNote", "Nový odkaz na serveru")));

    auto *layout = new QVBoxLayout(this);
    addGap(layout);
    leName = addField(layout, this, QT_TRANSLATE_NOOP("CreateNote", "Název:"), "leName");
    addGap(layout);
    leSrc = addField(layout, this, QT_TRANSLATE_NOOP("CreateNote", "Odkaz:"), "leSrc");
    addGap(layout);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(new QLabel(uiText(QT_TRANSLATE_NOOP("CreateNote", "Obrázek:")), this));
    leImg = new QLineEdit(this);
    leImg->setObjectName(QStringLiteral("leImg"));
    pictureRow->addWidget(leImg);
    butSelect = addButton(pictureRow, this, QT_TRANSLATE_NOOP("CreateNote", "Vybrat"), "butSelect");
    layout->addLayout(pictureRow);
    addGap(layout);
    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = addButton(buttons, this, QT_TRANSLATE_NOOP("CreateNote", "OK"), "butOK");
    butOK->setDefault(true);
    butCancel = addButton(buttons, this, QT_TRANSLATE_NOOP("CreateNote", "Zrušit"), "butCancel");
    layout->addLayout(buttons);

    // Binds on_butSelect_clicked and on_butOK_clicked through the object names, so it has to come
    // after the buttons exist and are named. butCancel has no slot of that pattern and is
    // connected by hand.
    QMetaObject::connectSlotsByName(this);
    connect(butCancel, &QPushButton::clicked, this, &QWidget::close);
}

CreateNote::~CreateNote() = default;

// Codes without a text of their own are shown as a number: -7 ends the message with "chybou -7."
QString CreateNote::serviceErrorText(int code)
{
    switch (code) {
    case -1:
        return tr("Volání serveru skončilo neznámou chybou.");
    case -2:
        return tr("Volání serveru skončilo chybou při zavírání databázového spojení.");
    case -3:
        return tr("Uživatel je neznámý nebo má jiné heslo.");
    case -4:
        return tr("Volání serveru skončilo chybou protože není nastaven povinný parametr.");
    case -5:
        return tr("Volání serveru skončilo chybou protože parametr má neplatný formát.");
    case -6:
        return tr("Volání serveru skončilo chybou při vkládání záznamu.");
    default:
        return tr("Volání serveru skončilo chybou %1.").arg(code);
    }
}

void CreateNote::on_butSelect_clicked()
{
    const QString titleFolder = titlecontext::docFolderPath(titlecontext::homeMode != 0);
    // The folder name is appended without a separator, so the title folder's path has to end with
    // one.
    const QString imagesFolder = titleFolder + QStringLiteral("images");
    // The last picture folder is used only when it lies among the title's pictures.
    const QString remembered = prompts::imageFileDialogPath();
    const bool rememberedInside =
        !remembered.isEmpty() && !titlecontext::relativeFilePath(remembered, QDir(imagesFolder)).isEmpty();
    const QString file =
        prompts::getOpenFileName(this, tr("Zvol náhledový obrázek"), rememberedInside ? remembered : imagesFolder,
                                    tr("Obrázky (*.png *.jpg *.jpeg)"));
    if (file.isEmpty())
        return;
    // Measured from the title folder, not from its images folder, so a picture elsewhere below the
    // title folder is accepted too. An empty result means the file cannot be used.
    const QString relative = titlecontext::relativeFilePath(file, QDir(titleFolder));
    if (relative.isEmpty()) {
        prompts::critical(this, tr("Relativní cesta"),
                             tr("Obrázek musí být pod %1").arg(QDir::toNativeSeparators(titleFolder)));
        return;
    }
    // Remembered only after the file was accepted; a refused choice leaves the starting folder as
    // it was.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    leImg->setText(relative);
}

void CreateNote::on_butOK_clicked()
{
    if (!MainWindow::exists() || !openTitle)
        return;
    MainWindow *window = MainWindow::instance();
    const int pageId = openTitle->activePageId();
    const FilePage *page = openTitle->cachedPage(pageId);
    if (!page) {
        prompts::critical(this, tr("Chyba"), tr("Stránka mající id = %1 nebyla nalezena.").arg(pageId));
        return;
    }
    // The folder holding the title file and the file's name: "Reading1/Reading1.vq".
    const QFileInfo titleFile(openTitle->fileName());
    const QString titleResource = titleFile.dir().dirName() + QLatin1Char('/') + titleFile.fileName();
    const FileUser user = window->currentUser();
    const QString login = user.login;
    const QString password = user.passwd;
    const int pageOrd = page->ord;
    const QString source = leSrc->text();
    const QString name = leName->text();
    const QString image = leImg->text();
    // A local copy, because naming the member inside the lambda would capture this, and the dialog
    // may be gone while the call runs.
    const QPoint at = pos;
    const QString syncId = QString::fromLatin1(encodeLinkText(page->syncId));
    // OK waits with the call, so that the note is not made twice.
    QPointer<CreateNote> self(this);
    butOK->setEnabled(false);
    int code = 0;
    // Two results come back: asked tells how the exchange itself went, code carries the number to
    // report or judge. Below, a negative asked ends silently, zero shows code as a connection
    // error, and otherwise code is the service's own answer.
    const int asked = ServiceWait::askCode(
        this, window->wsClientHandle(), code,
        [=](WsClient &client, int &answer) {
            return client.createNote(answer, password, login, titleResource, pageOrd, QStringLiteral("link"),
                                     source, QString(), name, at.x(), at.y(), pageId, syncId, image);
        });
    if (!self || !MainWindow::exists())
        return;
    // Enabled again before the result is looked at, so that the user can retry after each kind of
    // failure.
    butOK->setEnabled(true);
    if (asked < 0)
        return;
    if (asked == 0) {
        NetErrMsg::showErrorCode(code, this, false);
        return;
    }
    // Zero and positive answers count as success.
    if (code < 0) {
        prompts::critical(this, tr("Chyba"), serviceErrorText(code));
        return;
    }
    window->startNoteListThread(true);
}

} // namespace vq

#include "moc_CreateNote.cpp"
