/*
 * Builds a question from the question bank on the active page: an optional illustration on the
 * left, the question text beside it, and below that either the answers with a single choice item
 * or one text field. detailExec() places the parts from top to bottom, waiting for each text to
 * load because the next position depends on its rendered height. Each record goes through
 * placeRow(), which notes its id so that fail() can take back a half-built question. On success
 * nextTop moves down, ready for the next question.
 */
#include "users/tests/GenTestInsert.h"

#include "app/Prompts.h"
#include "items/SingleChoiceItem.h"
#include "items/TextFieldItem.h"
#include "items/TextItem.h"
#include "items/TitleWebAccess.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "scene/VarnelView.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "users/SessionUser.h"
#include "users/table/DataTableModel.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QRegExp>
#include <QTimer>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

#include <climits>

namespace vq {

namespace {

// Serves both as the left edge of the texts and as the width of the box that the illustration must
// fit in.
const int genTestLeft = 128;
const int genTestBoxHeight = 150;
// A picture larger than this is not decoded: it counts as not loaded.
const int genTestMaxPictureWidth = 6400;
const int genTestMaxPictureHeight = 4800;
// How long a generated text may take to load before its height is read.
const int genTestLoadDeadlineMs = 20000;

// Ends inside the open body tag, so that the measuring script and the style can follow as
// attributes. The pieces are joined in the order head, script if measuring, style, text and tail.
const char genTestHtmlHead[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head><body";
// Once loaded, the page replaces the text of its first DIV with the height of that DIV in square
// brackets, which reportedHeight() then reads from the HTML.
const char genTestMeasureScript[] =
    " onload=\"var d=document.getElementsByTagName('DIV')[0];d.innerHTML='['+d.offsetHeight+']';\"";
const char genTestBodyStyle[] = " style=\"font-size: 8pt; font-family: Arial\"><div class=\"test_quest\">";
const char genTestHtmlTail[] = "</div></body></html>";

// A record of the generated text and field items: everything given, the
// move limits open.
FileItem genTestRecord(const QString &type, int left, int top, int width, int height, const QString &src)
{
    return FileItem(-1, -1, type, left, top, width, height, src, newItemLayer, QString(), QString(), QString(),
                    QString(), 1, false, QString(), 0, false, false, 0, 0, QStringLiteral("2"),
                    QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
}

// Waits, with one generous deadline, until the item's page has finished
// loading: its size follows the rendered content only then.
void genTestWaitForItem(GraphicsWebViewOpt *web)
{
    if (!web || !web->isLoading)
        return;
    // The item may be destroyed while this loop runs, which also ends the wait. Callers therefore
    // hold it in a QPointer and test it afterwards.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(web, &GraphicsWebViewOpt::isLoadingChangedToFalse, &loop, &QEventLoop::quit);
    QObject::connect(web, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(genTestLoadDeadlineMs);
    loop.exec();
}

// The width of a radio button with its gap, measured once.
int genTestRadioWidth()
{
    static const int width = QRadioButton().sizeHint().width() + 4;
    return width;
}

// a * b / c rounded to the nearest integer, halves up (all positive).
int genTestScaled(qint64 a, qint64 b, qint64 c)
{
    // Adding half the divisor before the division rounds: 5 / 2 becomes (10 + 2) / 4 = 3. The
    // products are taken in 64 bits.
    return int((2 * a * b + c) / (2 * c));
}

} // namespace

GenTestInsert::GenTestInsert(DataTableModel *model_, QCheckBox *useChoicesBox_, QWidget *parent)
    : TableDetailDialog(parent)
    , model(model_)
    , useChoicesBox(useChoicesBox_)
{
}

QString GenTestInsert::detailButtonText(int, int) const
{
    return tr("Vložit");
}

bool GenTestInsert::isRowUsable(int pageRow, int) const
{
    const int id = model ? model->idAt(pageRow) : -1;
    // A reference to the flag, so the destructor clears it on each way out of detailExec(), the
    // early returns included.
    const auto cached = usableCache.constFind(id);
    // Results are kept by question id, so asking again about a row does not read its answers from
    // the title again.
    if (cached != usableCache.constEnd())
        return cached.value() == 1;
    QStringList texts;
    const int usable = singleRightAnswer(id, texts) >= 0 ? 1 : 0;
    usableCache.insert(id, usable);
    return usable == 1;
}

// Returns the index in texts of the one right answer, -1 when none is marked and -2 when several
// are. Flags 0, 1, 0 give 1; flags 0, 1, 1 give -2, and texts is then incomplete because reading
// stops at the second right answer.
int GenTestInsert::singleRightAnswer(int questionId, QStringList &texts)
{
    texts.clear();
    int right = -1;
    const QList<QStringList> answers = VarnelFile::readAnswers(questionId, QString());
    for (const QStringList &answer : answers) {
        texts.append(answer.value(3));
        bool isNumber = false;
        if (answer.value(5).toInt(&isNumber) == 1 && isNumber) {
            if (right >= 0)
                return -2;
            right = texts.size() - 1;
        }
    }
    return right;
}

QSize GenTestInsert::illustrationSize(int width, int height)
{
    if (width < 1 || height < 1)
        return QSize(genTestLeft, genTestLeft);
    // Compares the two aspect ratios by cross multiplication, without fractions. A picture of 400
    // x 300 gives 60000 > 38400, so the width is the limit and the result is 128 x 96. One of 100
    // x 200 gives 15000 against 25600, so the height is the limit and the result is 75 x 150.
    // Small pictures are enlarged in the same way.
    if (qint64(genTestBoxHeight) * width > qint64(genTestLeft) * height)
        return QSize(genTestLeft, genTestScaled(genTestLeft, height, width));
    return QSize(genTestScaled(genTestBoxHeight, width, height), genTestBoxHeight);
}

QString GenTestInsert::testHtml(const QString &text)
{
    return QLatin1String(genTestHtmlHead) + QLatin1String(genTestBodyStyle) + text + QLatin1String(genTestHtmlTail);
}

bool GenTestInsert::addTestQuestRule(QString &styles)
{
    // The line break is part of the pattern, so a rule counts only when it starts a line after the
    // first. The rule appended below begins with a line break and is therefore found by the next
    // call.
    static const QRegExp rule(QStringLiteral("[\n\r][.]test_quest\\s*[{][^}]*[}]"), Qt::CaseSensitive,
                              QRegExp::RegExp);
    if (rule.indexIn(styles) >= 0)
        return false;
    styles += QStringLiteral("\n.test_quest {}");
    return true;
}

int GenTestInsert::reportedHeight(const QString &html)
{
    // Takes the last bracket pair, since the measured DIV stands at the end of the page. "[14]"
    // gives 14; a missing bracket or a text that is no number gives -1.
    const int open = html.lastIndexOf(QLatin1Char('['));
    if (open < 0)
        return -1;
    const int close = html.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return -1;
    bool isNumber = false;
    const int height = html.mid(open + 1, close - open - 1).toInt(&isNumber);
    return isNumber ? height : -1;
}

int GenTestInsert::answerFieldHeight(const QString &styles, int width)
{
    QWebView measure;
    // Title content: files of the title only, nothing from the network.
    confineToTitle(measure.page());
    // The styles travel as a base64 data URL, so their quotes, line breaks and other special
    // characters need no escaping.
    measure.page()->settings()->setUserStyleSheetUrl(
        QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,") + QString::fromLatin1(styles.toUtf8().toBase64())));
    // The view and its viewport get the width of the later field, at least 1, so the styles are
    // laid out under the same conditions.
    measure.resize(qMax(width, 1), genTestBoxHeight);
    measure.page()->setViewportSize(QSize(qMax(width, 1), genTestBoxHeight));

    bool loaded = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // Connected before setHtml(), because the load may finish inside that call. The flag then
    // skips the wait, which would otherwise last until the deadline.
    connect(&measure, &QWebView::loadFinished, &loop, [&loaded, &loop]() {
        loaded = true;
        loop.quit();
    });
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The letter f is a sample of one line of text, so the result is the height of one line in the
    // title's styles.
    measure.setHtml(QLatin1String(genTestHtmlHead) + QLatin1String(genTestMeasureScript)
                        + QLatin1String(genTestBodyStyle) + QLatin1Char('f') + QLatin1String(genTestHtmlTail),
                    QUrl());
    if (!loaded) {
        deadline.start(genTestLoadDeadlineMs);
        loop.exec();
    }
    const int height = reportedHeight(measure.page()->mainFrame()->toHtml());
    // Leaves 8 pixels more than the text needs: a measured 14 gives 22. Without a measurement the
    // height is 22.
    return height < 0 ? 22 : height + 8;
}

void GenTestInsert::report(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, tr("Nelze vložit"), message, QMessageBox::Ok, this);
    prompts::runOnDialogStack(&box);
}

// Shows the message, then undoes the question: for each id noted in created, first the scene item
// and then the record in the title. An id whose scene item was not made yet is fine, since
// deleting null does nothing.
void GenTestInsert::fail(const QString &message, const QList<int> &created)
{
    report(message);
    FreeHandScene *scene = shownpage::scene();
    for (const int id : created) {
        if (scene)
            delete scene->getItemById(id);
        if (openTitle)
            openTitle->deleteItem(id);
    }
}

// Keeps the chapters of the inserted questions free of duplicates and sorted by the current
// locale, by inserting each new one in its place.
void GenTestInsert::addChapter(const QString &chapter)
{
    if (chapter.isEmpty() || chapters.contains(chapter))
        return;
    int at = 0;
    while (at < chapters.size() && QString::localeAwareCompare(chapters.at(at), chapter) <= 0)
        ++at;
    chapters.insert(at, chapter);
}

QSize GenTestInsert::naturalImageSize(const FileItem &row)
{
    // The size in the record is the fallback whenever the file cannot be found, is too large or
    // does not decode.
    const QSize stored(row.width, row.height);
    QString src = row.src;
    const bool home = NetUtils::isItemFileInHome(row.home, src, row.createdBy);
    QString relative = row.src;
    normalizeSeparators(relative);
    const QString path = resolveInside(titlecontext::docFolderPath(home), relative);
    if (path.isEmpty())
        return stored;
    QImageReader reader(path);
    // The reader takes the size from the file header without decoding the pixels, so the limits
    // apply before memory is spent on the picture.
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > genTestMaxPictureWidth
        || declared.height() > genTestMaxPictureHeight)
        return stored;
    const QImage picture = reader.read();
    return picture.isNull() ? stored : picture.size();
}

// Inserts the record on the active page. On success the new id goes into created, for fail(), and
// into the row, which the caller then uses to build the scene item. A result below 1 means failure
// and leaves both unchanged.
int GenTestInsert::placeRow(FileItem &row, QList<int> &created)
{
    const int id = openTitle->insertItem(row, openTitle->activePageId());
    if (id < 1)
        return id;
    created.append(id);
    row.id = id;
    row.createdBy = sessionuser::login();
    return id;
}

bool GenTestInsert::insertIllustration(int sourceId, int top, QList<int> &created)
{
    const FileItem source = VarnelFile::getItem(sourceId);
    // The item that the question names no longer exists. That is no error: the question goes in
    // without an illustration.
    if (source.id != sourceId)
        return true;
    FileItem copy(source);
    // The copy starts as a new record outside the group of its source and stands at the left edge
    // of the page.
    copy.id = -1;
    copy.groupId = -1;
    copy.left = 0;
    copy.top = top;
    copy.layer = newItemLayer;
    copy.visible = true;
    if (copy.type == itemkind::image) {
        copy.prevImg = QStringLiteral("N");
        copy.deactivated = false;
        const QSize natural = naturalImageSize(source);
        const QSize fitted = illustrationSize(natural.width(), natural.height());
        copy.width = fitted.width();
        copy.height = fitted.height();
    } else {
        // Other kinds of item are not scaled like a picture but get a fixed square of 32 pixels,
        // and a text becomes a note.
        copy.width = 32;
        copy.height = 32;
        if (copy.type == itemkind::text)
            copy.type = itemkind::note;
    }
    if (placeRow(copy, created) < 1) {
        report(tr("Nepodařilo se vytvořit upřesňující položku podle položky id %1.").arg(sourceId));
        return false;
    }
    if (FreeHandScene *scene = shownpage::scene())
        openTitle->createSceneItem(scene, copy);
    PreviewDock::refreshMedia(copy.type);
    return true;
}

void GenTestInsert::detailExec()
{
    // Static, so it is shared by all instances: the event loops below let clicks through, and a
    // second call must return at once.
    static bool running = false;
    if (running || !openTitle || !MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    FreeHandScene *scene = window->pageScene();
    if (!scene || !window->view())
        return;
    // The heights are read after their content has loaded: nothing else
    // may start a question, and the title is not saved, meanwhile.
    running = true;
    TitleBusyGuard busy(openTitle);
    struct RunningReset {
        bool &flag;
        ~RunningReset() { flag = false; }
    } reset{running};

    const QSize page = openTitle->pageSize(openTitle->activePageId());
    const int pageWidth = page.width();
    const int pageHeight = page.height();
    const int y = nextTop;
    // Asks for the minimum height of 150 in advance. On a page 600 high, 450 still fits and 451
    // does not.
    if (!(y + 149 < pageHeight)) {
        report(tr("Další otázka se už na stránku nevejde."));
        return;
    }
    QStringList texts;
    // Counted anew from the title, since isRowUsable() may have answered from its cache. The index
    // is also needed further down.
    const int right = singleRightAnswer(detailId, texts);
    if (right < 0) {
        report(tr("Otázka nemá jednu správnou odpověď."));
        return;
    }
    const QStringList question = VarnelFile::getQuestion(detailId);
    const QString chapter = question.value(3);
    QList<int> created;

    bool isNumber = false;
    const int sourceId = question.value(2).toInt(&isNumber);
    // A plain return is enough here: the error has been reported already and created is still
    // empty, so there is nothing to undo.
    if (isNumber && sourceId >= 1 && !insertIllustration(sourceId, y, created))
        return;

    FileItem record = genTestRecord(QStringLiteral("text"), genTestLeft, y, pageWidth - genTestLeft,
                                    genTestBoxHeight, testHtml(question.value(1)));
    record.visible = true;
    if (placeRow(record, created) < 1) {
        fail(tr("Nepodařilo se vytvořit položku s textem otázky."), created);
        return;
    }
    QPointer<TextItem> questionItem = new TextItem(window->view(), record);
    scene->addItem(questionItem);

    QString styles = openTitle->styles();
    if (addTestQuestRule(styles)) {
        // The override covers just this one write and is cleared right after it, before further
        // records are inserted.
        openTitle->setUserOverride(openTitle->document().createdBy);
        openTitle->setDocumentStyles(styles);
        openTitle->clearUserOverride();
    }

    genTestWaitForItem(questionItem);
    if (!questionItem) {
        fail(tr("Nepodařilo se vytvořit položku s textem otázky."), created);
        return;
    }
    // The bottom edge of the question text as rendered, not the height of 150 from the record. The
    // answers start here.
    const int y1 = y + int(questionItem->boundingRect().height());
    const bool asChoices = useChoicesBox && useChoicesBox->isChecked();
    int yEnd = y1;

    if (asChoices) {
        if (!(y1 < pageHeight)) {
            fail(tr("Tato otázka se už na stránku nevejde."), created);
            return;
        }
        // Moves the answers right by the width of a radio button, which leaves room for the
        // buttons beside them.
        const int left = genTestLeft + genTestRadioWidth();
        record.left = left;
        record.width = pageWidth - left;
        QString choices;
        int cur = y1;
        for (int i = 0; i < texts.size(); ++i) {
            // The same record serves all the answers, so the id that the previous insert left in
            // it must be reset.
            record.id = -1;
            record.top = cur;
            record.src = testHtml(texts.at(i));
            const QString author = record.createdBy;
            if (placeRow(record, created) < 1) {
                fail(tr("Nepodařilo se vytvořit položku s textem odpovědi."), created);
                return;
            }
            record.createdBy = author;
            QPointer<TextItem> answerItem = new TextItem(window->view(), record);
            scene->addItem(answerItem);
            genTestWaitForItem(answerItem);
            if (!answerItem) {
                fail(tr("Nepodařilo se vytvořit položku s textem odpovědi."), created);
                return;
            }
            // The next answer starts where this one ends, so the answers have to load one after
            // another.
            cur += int(answerItem->boundingRect().height());
            // The check comes after the rendering, because the height is not known earlier. An
            // answer that ends exactly at the page edge still fits.
            if (cur > pageHeight) {
                fail(tr("Tato otázka se už s odpověďmi na stránku nevejde."), created);
                return;
            }
            if (!choices.isEmpty())
                choices += QLatin1Char('#');
            // Links the choice to its text items by id. With ids 12, 13 and 14 and the second one
            // right, the script reads "12:N#13:Y#14:N".
            choices += QString::number(record.id) + (i == right ? QStringLiteral(":Y") : QStringLiteral(":N"));
        }
        FileItem choice;
        choice.type = QStringLiteral("singlechoice");
        choice.layer = newItemLayer;
        choice.visible = true;
        choice.script = choices;
        // Inserted last because its script needs the ids of all the answers.
        if (placeRow(choice, created) < 1) {
            fail(tr("Nepodařilo se vytvořit položku na výběr odpovědi."), created);
            return;
        }
        scene->addItem(new SingleChoiceItem(window->view(), choice));
        yEnd = cur;
    } else {
        // Measured with the same styles string that may have just received the test_quest rule,
        // and with the width that the field will have.
        const int fieldHeight = answerFieldHeight(styles, pageWidth - genTestLeft);
        if (!(y1 + fieldHeight <= pageHeight)) {
            fail(tr("Tato otázka se už na stránku nevejde."), created);
            return;
        }
        FileItem field = genTestRecord(QStringLiteral("textfield"), genTestLeft, y1, pageWidth - genTestLeft,
                                       fieldHeight, QString());
        field.visible = true;
        if (placeRow(field, created) < 1) {
            fail(tr("Nepodařilo se vytvořit políčko s odpovědí."), created);
            return;
        }
        auto *fieldItem = new TextFieldItem(window->view(), field);
        // The field is filled with the text of the right answer; the other answers are not used in
        // this mode.
        fieldItem->setText(texts.value(right));
        scene->addItem(fieldItem);
        yEnd = y1 + fieldHeight;
    }

    // Takes at least 150 pixels, so the next question clears the illustration too. From y = 150,
    // an end at 260 gives 300 and an end at 340 gives 340. The failing paths return earlier, so
    // the position stays free for another question.
    nextTop = y + qMax(genTestBoxHeight, yEnd - y);
    addChapter(chapter);
}

} // namespace vq

#include "moc_GenTestInsert.cpp"
