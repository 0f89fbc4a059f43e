/*
 * Builds a drop exercise on the active page from typed item ids. Showing the dialog loads the
 * page's text items; updateRow() turns a typed id into a row state (0 empty, -1 unusable, 1
 * found), and slot_enableButGen() sets the generate button from these states and the radio
 * buttons. A click runs generate() inside a savepoint, where the picture, the text copies, the
 * script and the region are written in that order, because later steps need the ids made by
 * earlier ones. A failing step leaves its reason in stopMessage, which is shown after the
 * rollback.
 */
#include "script/DropField.h"
#include "app/AppWindow.h"
#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "titledb/ItemKinds.h"
#include "ui_DropField.h"

#include "imagemap/ImageMapRegion.h"
#include "items/ImageItem.h"
#include "mainwindow/MainWindow.h"
#include "net/IsolatedWebPage.h"
#include "player/PreviewDock.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "util/Folders.h"
#include "util/ImageFunctions.h"
#include "util/ImageImport.h"
#include "util/WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <algorithm>

namespace vq {

namespace {

// The number of rows in the form. The three widget lists filled in the constructor must have this
// many entries, since the row loops index them up to it.
const int dropFieldRows = 5;

// The indentation of the drop script's inner lines.
const QString dropFieldIndent = QStringLiteral("\u00A0 \u00A0 ");

} // namespace

DropField::DropField(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DropField)
    , htmlPage(new QWebPage(this))
    , help(QStringLiteral("pages/insgen.html#dropfield"))
{
    ui->setupUi(this);
    correctButtons = {ui->rb1, ui->rb2, ui->rb3, ui->rb4, ui->rb5};
    idEdits = {ui->id1, ui->id2, ui->id3, ui->id4, ui->id5};
    previewLabels = {ui->txt1, ui->txt2, ui->txt3, ui->txt4, ui->txt5};
    for (int row = 0; row < dropFieldRows; ++row) {
        rowStates.append(0);
        rowItems.append(-1);
        // The row number travels with the edit as a property, which onIdTextChanged() reads back
        // from the sender.
        idEdits.at(row)->setProperty("i", row);
        // A preview is the text's plain text, never markup.
        previewLabels.at(row)->setTextFormat(Qt::PlainText);
        connect(correctButtons.at(row), &QRadioButton::toggled, this, &DropField::slot_enableButGen);
        connect(idEdits.at(row), &QLineEdit::textChanged, this, &DropField::onIdTextChanged);
    }
    isolateWebPage(htmlPage);
    switchOffPageScripts(htmlPage);
    htmlPage->settings()->setAttribute(QWebSettings::AutoLoadImages, false);
    htmlPage->settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    // Taken before updateRow() colours anything, so that a row can get its normal colour back.
    defaultTextColor = ui->id1->palette().color(QPalette::Current, QPalette::Text);
    if (appwindow::exists())
        floatkeyboard::setupButton(ui->keybButton, false);
}

DropField::~DropField()
{
    delete ui;
}

bool DropField::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void DropField::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Read again at each showing, because the typed ids stay while the page may have changed. All
    // rows must then be worked out anew, since rowItems holds indexes into this list. Without an
    // open title the list is empty, and a typed number finds nothing.
    pageTextItems = openTitle ? VarnelFile::readItems(-1, openTitle->activePageId(), itemkind::text)
                              : QList<FileItem>();
    for (int row = dropFieldRows - 1; row >= 0; --row) {
        previewLabels.at(row)->setMaximumHeight(idEdits.at(row)->height());
        updateRow(row);
    }
    slot_enableButGen();
}

// Starts from "no item, unusable" and improves on it, so a row that stops matching keeps no old
// index or preview. "abc" or "0" ends red with state -1; "12" ends blue with -1 when the page has
// no text item 12, and in the default colour with state 1 when it has one. An empty row is state
// 0, which does not block the generation.
void DropField::updateRow(int row)
{
    if (row < 0 || row >= dropFieldRows)
        return;
    QLineEdit *edit = idEdits.at(row);
    previewLabels.at(row)->clear();
    rowItems[row] = -1;
    int state = -1;
    QColor colour = defaultTextColor;
    if (edit->text().isEmpty()) {
        state = 0;
    } else {
        colour = Qt::red;
        bool ok = false;
        const int id = edit->text().toInt(&ok, 10);
        if (ok && id > 0) {
            colour = Qt::blue;
            for (int i = pageTextItems.size() - 1; i >= 0; --i) {
                if (pageTextItems.at(i).id != id)
                    continue;
                colour = defaultTextColor;
                rowItems[row] = i;
                QWebFrame *frame = htmlPage->mainFrame();
                // A string given to setHtml() is parsed at once, so the plain text can be read in
                // the next statement.
                frame->setHtml(pageTextItems.at(i).src, QUrl());
                previewLabels.at(row)->setText(frame->toPlainText());
                state = 1;
                break;
            }
        }
    }
    rowStates[row] = state;
    setTextColor(edit, colour);
}

// Two conditions must hold: no row is in state -1, and the checked radio button belongs to a row
// in state 1. With row 0 found, the others empty and the button of row 1 checked, the result is
// disabled, because an empty row is skipped together with its button.
void DropField::slot_enableButGen()
{
    bool enable = false;
    for (int row = dropFieldRows - 1; row >= 0; --row) {
        if (rowStates.at(row) == 0)
            continue;
        if (rowStates.at(row) == -1) {
            ui->butGen->setEnabled(false);
            return;
        }
        if (correctButtons.at(row)->isChecked())
            enable = true;
    }
    ui->butGen->setEnabled(enable);
}

void DropField::onIdTextChanged()
{
    bool ok = false;
    // Without a sender, or with one that lacks the property, ok stays false and the call ends
    // without touching a row.
    const int row = sender() ? sender()->property("i").toInt(&ok) : -1;
    if (!ok)
        return;
    updateRow(row);
    slot_enableButGen();
}

void DropField::on_butCancel_clicked()
{
    close();
}

// Writes one if/else chain with a branch per entry. A branch shows its own copy, hides the others,
// moves its copy to the picture's current place and puts the dragged text back where it was. With
// copies 21 and 22 and correct 0, dropping the second text hides 21, shows 22 and hides 22 again
// after 2000 ms; dropping the first leaves 21 visible.
QString DropField::dropScript(const QList<Entry> &entries, int correct, int pictureId)
{
    QString script;
    for (int k = 0; k < entries.size(); ++k) {
        const Entry &entry = entries.at(k);
        // A branch leaves its brace open: either this text of the next branch or the tail after
        // the loop closes it.
        if (k > 0)
            script += QStringLiteral("} else ");
        script += QStringLiteral("if (q.isLastDropId(%1)) {\n").arg(entry.textId);
        for (int j = 0; j < entries.size(); ++j)
            script += dropFieldIndent + (j == k ? QStringLiteral("q.show(") : QStringLiteral("q.hide("))
                      + QString::number(entries.at(j).copyId) + QStringLiteral(");\n");
        script += dropFieldIndent
                  + QStringLiteral("q.pos(%1, q.getX(%2), q.getY(%2));\n").arg(entry.copyId).arg(pictureId);
        script += dropFieldIndent
                  + QStringLiteral("q.pos(%1, %2, %3);\n").arg(entry.textId).arg(entry.left).arg(entry.top);
        if (k != correct)
            script += dropFieldIndent
                      + QStringLiteral("setTimeout(\"f_reset_wrong(%1)\", 2000);\n").arg(entry.copyId);
    }
    return script + QStringLiteral("}\n\n\nfunction f_reset_wrong(i)\n{\nq.hide(i);\n}\n");
}

// Keeps the text for on_butGen_clicked() and shows nothing itself; a later call replaces an
// earlier text.
void DropField::error(const QString &text)
{
    stopMessage = text;
}

// The two sides are maximised separately: texts of 100 by 20 and 60 by 40 give 100 by 40. The
// result is false when no row is in state 1 or a side comes out as 0. openTitle must be set, which
// on_butGen_clicked() checks before the generation starts.
bool DropField::largestTextSize(int &width, int &height) const
{
    width = 0;
    height = 0;
    for (int row = 0; row < dropFieldRows; ++row) {
        if (rowStates.at(row) != 1 || rowItems.at(row) < 0 || rowItems.at(row) >= pageTextItems.size())
            continue;
        const FileItem &text = pageTextItems.at(rowItems.at(row));
        width = std::max(width, text.width);
        height = std::max(height, text.height);
    }
    // The field is never larger than the page: a text reaching past it
    // would ask for a picture of any size.
    width = std::min(width, openTitle->activePageWidth());
    height = std::min(height, openTitle->activePageHeight());
    return width > 0 && height > 0;
}

// The parser adds a body to a fragment that has none, so the attribute has an element to go on.
// What comes back is the whole document, not just the fragment passed in. The page is shared with
// updateRow(), so its former content is lost; the previews already hold their own text.
QString DropField::colouredHtml(const QString &html, const QString &colour)
{
    QWebFrame *frame = htmlPage->mainFrame();
    frame->setHtml(html, QUrl());
    QWebElement body = frame->findFirstElement(QStringLiteral("body"));
    if (!body.isNull())
        body.setAttribute(QStringLiteral("bgcolor"), colour);
    return frame->toHtml();
}

bool DropField::insertTextCopies(const ImageItem *picture, QList<Entry> &entries, int &correct)
{
    QList<int> unreadTexts;
    for (int row = 0; row < dropFieldRows; ++row) {
        if (rowStates.at(row) != 1 || rowItems.at(row) < 0 || rowItems.at(row) >= pageTextItems.size())
            continue;
        const FileItem &text = pageTextItems.at(rowItems.at(row));
        // A text too long to read would be copied empty: it is left out.
        if (text.srcUnread) {
            unreadTexts.append(text.id);
            continue;
        }
        const bool isCorrect = correctButtons.at(row)->isChecked();
        // The copy keeps the text's remaining fields, its width and height among them; the lines
        // below replace the id, place, visibility and source.
        FileItem copy(text);
        copy.id = -1;
        copy.left = picture->left;
        copy.top = picture->top;
        copy.visible = false;
        copy.src = colouredHtml(text.src, isCorrect ? QStringLiteral("#00FF00") : QStringLiteral("#FF0000"));
        const int copyId = openTitle->insertItem(copy, -1);
        if (copyId < 1) {
            error(sentenceWithReason(tr("Nepodařilo se vytvořit textovou položku."), openTitle->lastInsertFailure()));
            return false;
        }
        // The new entry is not appended yet, so the size is the index it will get. This is an
        // index into entries, not a row: with rows 0, 2 and 4 taken and row 4 checked, correct
        // becomes 2.
        if (isCorrect)
            correct = entries.size();
        Entry entry;
        entry.textId = text.id;
        entry.left = text.left;
        entry.top = text.top;
        entry.copyId = copyId;
        entries.append(entry);
    }
    if (!unreadTexts.isEmpty())
        prompts::information(this, UnreadItemText::title(), UnreadItemText::leftAsTheyWere(unreadTexts));
    return true;
}

// picture is set as soon as the image item exists, so after a false result the caller can tell
// whether there is something to take off the page; it stays null when the stop came earlier.
bool DropField::generate(ImageItem *&picture)
{
    int width = 0;
    int height = 0;
    if (!largestTextSize(width, height)) {
        error(tr("Textové položky nemají platný rozměr."));
        return false;
    }
    const QString folder = titlecontext::docFolderPath(titlecontext::homeMode != 0) + QStringLiteral("images/user_images");
    if (!makePathOrWarn(folder))
        return false;
    // Stretched without regard to its proportions, so that the box gets exactly the size found
    // above.
    const QImage box = scaleImage(QImage(QStringLiteral(":/general/resources/images/empty_box.png")), width, height,
                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString saved = saveImageToFolder(QStringLiteral("drop_field.png"), box, QDir(folder));
    if (saved.isEmpty()) {
        // The picture writer gives no reason of its own: a full disk is told
        // by the room left.
        const QString sentence = tr("Nepodařilo se vytvořit soubor ve složce %1.").arg(QDir::toNativeSeparators(folder));
        error(fileWriteFailure(sentence, QString(), sentence, folder + QStringLiteral("/drop_field.png")));
        return false;
    }
    // The item's path is built from the file name the writer returned, which need not be the one
    // asked for.
    picture = MainWindow::instance()->insertImageItemAtCenter(
        this, 1, box, QStringLiteral("images/user_images/") + QFileInfo(saved).fileName(), QString(), QString());
    if (!picture) {
        error(sentenceWithReason(tr("Nepodařilo se vytvořit obrázkovou položku."), openTitle->lastInsertFailure()));
        return false;
    }
    QList<Entry> entries;
    int correct = -1;
    if (!insertTextCopies(picture, entries, correct))
        return false;
    // Must come after the picture and the copies, whose ids are written into the script's text,
    // and before the region, whose action names scriptId.
    const int scriptId = MainWindow::instance()->insertScriptItem(dropScript(entries, correct, picture->id), false);
    ImageMapRegion region;
    // The four corners of the box, clockwise from the top left: a box of 100 by 40 gives (0,0),
    // (100,0), (100,40) and (0,40).
    region.cycles.append(ImageMapCycle(-1, -1, QList<QPoint>{QPoint(0, 0), QPoint(box.width(), 0),
                                                            QPoint(box.width(), box.height()),
                                                            QPoint(0, box.height())}));
    region.setActionType(1);
    if (scriptId > 0)
        region.setActions({ImageMapAction{scriptId, 0}});
    const int regionId = openTitle->insertImageMapRow(picture->id, region);
    if (regionId < 1) {
        error(sentenceWithReason(tr("Nepodařilo se vytvořit obrázkovou mapu."), openTitle->refusedWriteReason()));
        return false;
    }
    // The id goes in before the region is handed to the picture, so that the item on the page
    // refers to the row just written.
    region.setId(regionId);
    picture->setImageMaps({region});
    return true;
}

void DropField::on_butGen_clicked()
{
    if (!openTitle || !openTitle->database || !MainWindow::exists())
        return;
    // The field is made whole or not at all: a stop takes back every row
    // written so far and the picture put on the page. A picture file
    // already saved may stay among the title's pictures.
    // The message of a stop is shown once everything is taken back.
    stopMessage.clear();
    ImageItem *picture = nullptr;
    {
        // The inner block ends the savepoint, and then the busy guard, before the clean-up and the
        // message box below.
        TitleBusyGuard busy(openTitle);
        TitleSavepoint work(*openTitle->database, QStringLiteral("vq_drop_field"));
        // A false from finish() counts as a stop too, so the dialog is accepted only when both
        // calls succeed.
        if (generate(picture) && work.finish()) {
            accept();
            return;
        }
        work.fail(QStringLiteral("drop field stopped"));
        work.finish();
    }
    if (picture) {
        // The savepoint covers the database, not the scene, so the drawn item is removed by hand.
        // removeItem() passes its ownership to the caller, hence the delete; picture must not be
        // used afterwards.
        QGraphicsItem *drawn = picture->GraphicsItemExtension::graphicsItem();
        if (drawn && drawn->scene())
            drawn->scene()->removeItem(drawn);
        delete drawn;
        PreviewDock::refreshMedia(QStringLiteral("image"));
    }
    if (!stopMessage.isEmpty())
        prompts::critical(this, tr("Chyba"), stopMessage);
}

} // namespace vq

#include "moc_DropField.cpp"
