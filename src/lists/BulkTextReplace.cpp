/*
 * Replaces one search text across many items in two passes that share the taken items, the unread
 * ids and the counts. The first pass probes each candidate and keeps only those that hold the text
 * and no formula. If any are kept, the user is asked for the new text, and the second pass loads
 * each kept item again, lets the marking script change it and stores the result, with one
 * savepoint around the whole batch. The second pass works on what the last probe left, so a probe
 * has to come before it.
 */
#include "lists/BulkTextReplace.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"
#include "app/Prompts.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace vq {

namespace {

QString bulkReplaceTitle()
{
    return BulkTextReplace::tr("Hromadná náhrada");
}

} // namespace

BulkTextReplace::BulkTextReplace(const QString &searchText)
    : search(searchText)
{
    // Both passes read the search text from this object, so it is set once here and not again per
    // item.
    object.filtrTextValue = searchText;
}

bool BulkTextReplace::isReplaceableType(const QString &type)
{
    return type == itemkind::text || type == itemkind::note;
}

QList<BulkTextReplace::Candidate> BulkTextReplace::candidatesOf(const QSet<int> &ids)
{
    QList<Candidate> candidates;
    if (ids.isEmpty() || !openTitle || !openTitle->isOpen())
        return candidates;
    const QList<FileItem> rows = VarnelFile::readItems();
    for (const FileItem &row : rows) {
        if (!isReplaceableType(row.type) || !ids.contains(row.id))
            continue;
        candidates.append({row.id, row.type, row.home, row.src, row.srcUnread, row.width});
    }
    return candidates;
}

BulkTextReplace::Outcome BulkTextReplace::run(const QList<Candidate> &candidates, QWidget *parent,
                                              const std::function<void()> &beforeWrites)
{
    if (search.isEmpty())
        return NothingToDo;
    probe(candidates);
    const QString unreadNote = unread.isEmpty() ? QString() : UnreadItemText::leftAsTheyWere(unread);
    if (taken.isEmpty()) {
        prompts::warning(parent, bulkReplaceTitle(),
                         unreadNote.isEmpty() ? noMatchText() : noMatchText() + QStringLiteral("\n\n") + unreadNote,
                         QMessageBox::Ok);
        return NoMatch;
    }
    bool ok = false;
    const QString answer
        = prompts::getText(parent, bulkReplaceTitle(), inputLabel(), QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return Cancelled;
    const Outcome outcome = replaceTaken(answer, parent, beforeWrites);
    // Only a successful replacement is followed by the note on unread items; after a failure the
    // error box has already said that nothing changed.
    if (outcome == Replaced && !unreadNote.isEmpty())
        prompts::information(parent, UnreadItemText::title(), unreadNote);
    return outcome;
}

void BulkTextReplace::probe(const QList<Candidate> &candidates)
{
    // Results of an earlier probe are dropped first, so probing twice does not list or count an
    // item twice.
    taken.clear();
    unread.clear();
    textCount = 0;
    formulas = 0;
    if (search.isEmpty())
        return;
    for (const Candidate &item : candidates) {
        if (!isReplaceableType(item.type))
            continue;
        // An unread item has an empty source, so probing it would pass it off as an item without
        // the text; its id is kept for the note instead.
        if (item.unread) {
            unread.append(item.id);
            continue;
        }
        const int found = object.probeHtml(item.source);
        // A result of -1 falls through both branches and leaves no trace. Five readable candidates
        // answering 0, 0, 1, -1, 0 give three taken items and one formula.
        if (found == 1) {
            ++formulas;
        } else if (found == 0) {
            taken.append(item);
            if (item.type == itemkind::text)
                ++textCount;
        }
    }
}

QString BulkTextReplace::noMatchText() const
{
    if (!taken.isEmpty())
        return QString();
    if (formulas == 0)
        return tr("Žádná vyfiltrovaná položka neobsahuje text \"%1\".").arg(search);
    if (formulas == 1)
        return tr("Text \"%1\" obsahuje jen položka, ve které je matematický výraz.\n"
                  "V položkách s matematickým výrazem není náhrada podporována.")
            .arg(search);
    return tr("Text \"%1\" obsahují jen položky, ve kterých je matematický výraz.\n"
              "V položkách s matematickým výrazem není náhrada podporována.")
        .arg(search);
}

QString BulkTextReplace::inputLabel() const
{
    // textCount against the number taken picks the wording: 0 means notes only, equal means texts
    // only, anything between means both. With 3 taken and a textCount of 2, the mixed label is
    // used.
    const int count = taken.size();
    QString label;
    if (formulas > 0) {
        if (textCount == 0)
            label = tr("V %1 poznámkách neobsahujících matematický výraz změnit \"%2\" na:");
        else if (textCount == count)
            label = tr("V %1 textech neobsahujících matematický výraz změnit \"%2\" na:");
        else
            label = tr("V %1 textech a poznámkách neobsahujících matematický výraz změnit \"%2\" na:");
    } else {
        if (textCount == 0)
            label = tr("V %1 poznámkách změnit \"%2\" na:");
        else if (textCount == count)
            label = tr("V %1 textech změnit \"%2\" na:");
        else
            label = tr("V %1 textech a poznámkách změnit \"%2\" na:");
    }
    // The search text is filled in last, so a "%1" typed by the user stays as typed and is not
    // replaced by the count.
    return label.arg(count).arg(search);
}

BulkTextReplace::Outcome BulkTextReplace::replaceTaken(const QString &replacement, QWidget *parent,
                                                       const std::function<void()> &beforeWrites)
{
    failureText.clear();
    if (taken.isEmpty() || !openTitle || !openTitle->database)
        return NothingToDo;
    // A read-only title says so once, not once per item.
    if (!openTitle->checkWritable())
        return NothingToDo;
    object.replaceNewTextValue = replacement;
    // Mode 1 makes the marking script replace; with 0 it would only highlight, and the highlighted
    // HTML would be stored.
    object.replaceModeValue = 1;
    // Called after the checks above, so a title that takes no writes never triggers it.
    if (beforeWrites)
        beforeWrites();
    // Many items change as one: a write the database refuses takes back
    // those before it.
    TitleSavepoint work(*openTitle->database, QStringLiteral("vq_bulk_text_replace"));
    QList<int> written;
    for (const Candidate &item : qAsConst(taken)) {
        if (!work.ok())
            break;
        QString html;
        QString laidOut;
        bool whole = false;
        if (item.type == itemkind::text) {
            // A text's replacement and its positioned words come from one
            // load of it.
            laidOut = VarnelFile::getSrc2(
                item.width, item.source, [&](QWebPage *page) { whole = object.markLoadedPage(page, item.source); },
                &html);
        }
        // The width is passed on only if the layout load gave HTML. Notes, and texts for which it
        // gave none, get -1 and take the HTML from the object's own page below.
        const int laidOutWidth = html.isEmpty() ? -1 : item.width;
        if (html.isEmpty()) {
            html = object.markHtml(item.source);
            whole = object.loaded();
        }
        // A page that did not load gives no document to store: the item
        // keeps its source.
        if (!whole || html.isEmpty())
            continue;
        if (storeItem(item, html, laidOutWidth, laidOut))
            written.append(item.id);
        else
            work.fail(failureText);
    }
    if (work.finish())
        return Replaced;
    // No reason was recorded by an item's write, so the failure came from the savepoint itself and
    // its reason is used.
    if (failureText.isEmpty())
        failureText = VarnelFile::writeFailureReason(0, work.reason());
    announceRestored(written);
    prompts::critical(parent, tr("Chyba"),
                         tr("Náhradu se nepodařilo uložit, protože %1; žádná položka nebyla změněna.")
                             .arg(failureText));
    return Failed;
}

void BulkTextReplace::announceRestored(const QList<int> &ids)
{
    // The views were told of sources that are gone again: they learn the
    // stored ones.
    if (!MainWindow::exists())
        return;
    for (int id : ids) {
        const FileItem row = VarnelFile::getItem(id);
        // The id is compared so that a row other than the one asked for is not announced under
        // this id.
        if (row.id == id)
            MainWindow::instance()->itemInfoChanged(id, row.home, row.src, row.highresImg);
    }
}

bool BulkTextReplace::storeItem(const Candidate &item, QString html, int laidOutWidth, const QString &laidOut)
{
    bool mayChange = false;
    {
        // The owner check is asked quietly first; the refusal itself is the
        // title's, shown by the write below.
        QScopedValueRollback<bool> hush(openTitle->quiet, true);
        mayChange = openTitle->checkItemOwner(item.id);
    }
    // The write is tried even if the owner check said no, because the title's own refusal is what
    // tells the user.
    if (openTitle->setItemSrc(item.id, item.home, html, laidOutWidth, laidOut))
        return true;
    // Another user's item stays as it is; the others go on.
    if (!mayChange)
        return true;
    failureText = VarnelFile::lastItemUpdateFailure();
    if (failureText.isEmpty())
        failureText = tr("položku %1 se nepodařilo zapsat").arg(item.id);
    return false;
}

} // namespace vq
