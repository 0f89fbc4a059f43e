// Reading the exercise list's rows from the open title, and filling its type
// and author filters.
#include "lists/ShowExcList.h"

#include "app/AppWindow.h"
#include "items/LinkItem.h"
#include "items/WebItem.h"
#include "lists/PageExerciseTypes.h"
#include "lists/ShowExcListData.h"
#include "lists/ShowListChaptersFilter.h"
#include "net/NetUtils.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/FileUser.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "users/SessionUser.h"
#include "users/UserRegistry.h"
#include "util/PathConfinement.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QHash>
#include <QMultiHash>
#include <QSet>

namespace vq {

namespace {

// The stretch of pages the chapter filter allows, with the side of the page at both ends. A
// negative start, as in a fresh span, means no limit and accepts an item without looking at its
// place.
struct ExcListChapterSpan {
    int start = -1;
    bool startRight = false;
    int end = -1;
    bool endRight = false;

    bool accepts(const FileItem &item) const
    {
        return start < 0 || item.isInPageSpan(start, startRight, end, endRight, openTitle);
    }
};

QString excListPageNameBeforeHash(const QString &name)
{
    const int hash = name.indexOf(QLatin1Char('#'));
    return hash < 0 ? name : name.left(hash);
}

// A page item may be listed: its page is cached and shown, or hidden by the
// title's author and the item was added by someone else.
bool excListPassesPageRule(const FileItem &item, const QString &titleAuthor)
{
    const FilePage *page = openTitle ? openTitle->cachedPage(item.pgId) : nullptr;
    if (!page)
        return false;
    // If "anna" wrote the title and hid the page, an item by "ben" passes and her own does not.
    // The test for an empty title author keeps a hidden page without an author from matching a
    // title without one.
    return !page->hidden
        || (page->createdBy == titleAuthor && item.createdBy != titleAuthor && !titleAuthor.isEmpty());
}

// The template of a web item's exercise page; empty when the page lies
// outside the title or is no template page.
QString excListWebTemplateName(const FileItem &web)
{
    QString relative = web.src;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The call gets a copy, so that relative reaches resolveInside() as read from src, with just
    // the slashes changed.
    QString probe = relative;
    const bool home = NetUtils::isItemWebFileInHome(web.home, probe, web.createdBy);
    QString path = resolveInside(titlecontext::docFolderPath(home), relative);
    if (path.isEmpty())
        return QString();
    return WebItem::exerciseTemplateName(path);
}

// The exercise pages that a jump of the title leads to (a jump that may be
// listed: not on an exercise page itself, and on a page it may be listed
// from). Their exercises are listed through those jumps.
QSet<int> excListJumpedPages(const QMultiHash<int, FileItem> &jumpsByOrd, const QString &titleAuthor)
{
    // Jumps name their target by the page's ord, while the result holds page ids, the keys of the
    // page cache. One jump that qualifies is enough for a page.
    QSet<int> pages;
    for (auto it = openTitle->pagesCache().constBegin(); it != openTitle->pagesCache().constEnd(); ++it) {
        const FilePage *page = it.value();
        if (!page || page->exc == 0)
            continue;
        for (const FileItem &jump : jumpsByOrd.values(page->ord)) {
            const FilePage *jumpPage = openTitle->cachedPage(jump.pgId);
            if (excListPassesPageRule(jump, titleAuthor) && !(jumpPage && jumpPage->exc != 0)) {
                pages.insert(it.key());
                break;
            }
        }
    }
    return pages;
}

// Jumps keyed by the ord of the page they lead to. The page filter concerns the page a jump sits
// on, not its target. A source that is no decimal number, or is -1, is left out; several jumps to
// one page are all kept.
QMultiHash<int, FileItem> excListJumpsByOrd(int pageFilter)
{
    QMultiHash<int, FileItem> jumps;
    for (const FileItem &jump : VarnelFile::readItems(-1, pageFilter, itemkind::jump)) {
        bool ok = false;
        const int ord = jump.src.toInt(&ok, 10);
        if (ok && ord != -1)
            jumps.insert(ord, jump);
    }
    return jumps;
}

int excListTemplateIndex(const QList<ExerciseTemplate> &templates, const QString &id)
{
    // An empty id means the item has no template, so it must not match an entry, whatever the
    // templates hold.
    if (id.isEmpty())
        return -1;
    for (int i = 0; i < templates.size(); ++i)
        if (templates.at(i).id == id)
            return i;
    return -1;
}

} // namespace

QString ShowExcList::authorFilterValue(bool &active) const
{
    // An empty result has two meanings, which active tells apart: no author filter, or the
    // Anonymous entry, which has to match items whose createdBy is empty.
    active = authorFilter->currentIndex() > 0;
    if (!active || authorFilter->currentIndex() == anonymousIndex)
        return QString();
    return authorFilter->currentData().toString();
}

void ShowExcList::loadRows(bool selectActive)
{
    clearRows();
    // Without a title or a connection nothing is read, but the view is still sorted and sized, so
    // that it shows the list as clearRows() left it.
    if (!openTitle || !openTitle->hasConnection()) {
        sortAndShow(selectActive);
        resizeColumns();
        return;
    }
    const QString nameText = nameFilter->text();
    const int typeIndex = typeFilter->currentIndex();
    // The combo holds two fixed entries, then the page types, then the templates. With two page
    // types firstTemplateIndex is 4: combo index 5 is template 1, while index 3 gives -1, a page
    // type. A negative value therefore means that no single template is chosen.
    const int templateIndex = typeIndex - firstTemplateIndex;
    const QString typeText = typeFilter->currentText();
    ExcListChapterSpan span;
    chapterFilter->chapterPageRange(span.start, span.startRight, span.end, span.endRight, openTitle);
    const int pageFilter = chapterFilter->currentPageId();
    bool authorActive = false;
    const QString author = authorFilterValue(authorActive);
    const auto authorPasses = [&](const QString &createdBy) { return !authorActive || createdBy == author; };

    const QMultiHash<int, FileItem> jumps = excListJumpsByOrd(pageFilter);
    const QString titleAuthor = openTitle->document().createdBy;
    // The web items of all pages in one read, by page, instead of one read
    // per exercise page.
    QHash<int, QList<FileItem>> webItemsByPage;
    for (const FileItem &web : VarnelFile::readItems(-1, -1, itemkind::web))
        webItemsByPage[web.pgId].append(web);

    for (auto it = openTitle->pagesCache().constBegin(); it != openTitle->pagesCache().constEnd(); ++it) {
        const FilePage *page = it.value();
        if (!page || page->exc == 0)
            continue;
        const int pageId = it.key();
        // The name filter sees only the part before the hash: "quiz" does not find "Intro#Quiz".
        if (!nameText.isEmpty()
            && !excListPageNameBeforeHash(page->name).contains(nameText, Qt::CaseInsensitive))
            continue;
        const int hash = page->name.indexOf(QLatin1Char('#'));
        // True for both fixed entries, or when the page's type is the chosen one. The two spaces
        // repeat the indent that fillTypeFilter() puts before page types.
        const bool typeMatch = typeIndex < 2
            || (templateIndex < 0 && hash >= 0 && QStringLiteral("  ") + page->name.mid(hash + 1) == typeText);
        // Rows multiply: a page with two listed jumps and three template items gives six rows,
        // each pairing one jump with one item.
        for (const FileItem &jump : jumps.values(page->ord)) {
            if (!excListPassesPageRule(jump, titleAuthor) || !span.accepts(jump))
                continue;
            // A jump on an exercise page is part of that exercise.
            const FilePage *jumpPage = openTitle->cachedPage(jump.pgId);
            if (jumpPage && jumpPage->exc != 0)
                continue;
            bool hasTemplate = false;
            for (const FileItem &web : webItemsByPage.value(pageId)) {
                const int index = excListTemplateIndex(templates, excListWebTemplateName(web));
                if (index < 0)
                    continue;
                // Set before the type and author filters are applied. Otherwise a page whose
                // template items are all filtered out would come back below as a page without a
                // template, judged by the page's author.
                hasTemplate = true;
                if ((index == templateIndex || typeMatch) && authorPasses(web.createdBy))
                    rows.append(new ShowExcListData(jump, templates.at(index).name, QString(), web.id, pageId,
                                                    web.createdBy));
            }
            if (!hasTemplate && typeMatch && authorPasses(page->createdBy))
                rows.append(new ShowExcListData(jump, QString(), QString(), -1, pageId, page->createdBy));
        }
    }

    // Template exercises that no jump leads to are listed by their own item:
    // one placed on a content page, and one on an exercise page that only
    // this list reaches.
    const QSet<int> jumpedPages =
        excListJumpedPages(pageFilter < 0 ? jumps : excListJumpsByOrd(-1), titleAuthor);
    for (auto it = webItemsByPage.constBegin(); it != webItemsByPage.constEnd(); ++it) {
        const int pageId = it.key();
        const FilePage *page = openTitle->cachedPage(pageId);
        // The set of jumped pages is built from the jumps of the whole title even under a page
        // filter. With the filtered jumps alone, an exercise reached from another page would look
        // unreached and be listed here by its own item.
        if (!page || jumpedPages.contains(pageId) || (pageFilter >= 0 && pageId != pageFilter))
            continue;
        const bool excPage = page->exc != 0;
        const QString shownName = excPage ? excListPageNameBeforeHash(page->name) : QString();
        const int hash = page->name.indexOf(QLatin1Char('#'));
        // Content pages have no page type, so their items need the "Vše" entry or their own
        // template to be chosen; "Stránková cvičení" leaves them out.
        const bool pageTypeMatch = excPage
            && (typeIndex < 2
                || (templateIndex < 0 && hash >= 0 && QStringLiteral("  ") + page->name.mid(hash + 1) == typeText));
        for (const FileItem &web : it.value()) {
            // The page rule is applied to content pages only; an exercise page that no listed jump
            // reaches is listed even when hidden.
            if ((!excPage && !excListPassesPageRule(web, titleAuthor)) || !span.accepts(web)
                || !authorPasses(web.createdBy))
                continue;
            if (!nameText.isEmpty()
                && !(excPage ? shownName : web.name).contains(nameText, Qt::CaseInsensitive))
                continue;
            const int index = excListTemplateIndex(templates, excListWebTemplateName(web));
            // Web items without a known template are dropped, so an exercise page without a
            // template gets its row only through a jump.
            if (index < 0 || !(index == templateIndex || typeIndex == 0 || pageTypeMatch))
                continue;
            // The page id decides where the row's texts come from: with -1 it shows the item's own
            // name and the template name, otherwise those of the exercise page.
            rows.append(new ShowExcListData(web, templates.at(index).name, web.name, web.id,
                                            excPage ? pageId : -1, web.createdBy));
        }
    }

    // Links carry no page type, so they are read only for "Vše" or a chosen template.
    if (templateIndex >= 0 || typeIndex == 0) {
        const QString namePattern = nameText.isEmpty() ? QString() : QLatin1Char('%') + nameText + QLatin1Char('%');
        const QString srcPattern =
            templateIndex >= 0 ? QLatin1Char('%') + templates.at(templateIndex).id + QLatin1Char('%') : QString();
        for (const FileItem &link :
             VarnelFile::readItems(-1, pageFilter, QStringLiteral("link"), namePattern, srcPattern)) {
            if (!LinkItem::isExerciseLink(link.src) || !excListPassesPageRule(link, titleAuthor)
                || !authorPasses(link.createdBy) || !span.accepts(link))
                continue;
            QString source = link.src;
            const int index = excListTemplateIndex(templates, WebItem::exerciseTemplateName(source));
            // The source pattern also matches longer ids (tmpl2 in tmpl20).
            if (templateIndex >= 0 && index != templateIndex)
                continue;
            // Under "Vše" a link with an unknown template is still listed, with an empty type.
            rows.append(new ShowExcListData(link, index >= 0 ? templates.at(index).name : QString(), link.name,
                                            link.id, -1, link.createdBy));
        }
    }
    // Must come before sorting: authorDisplay() falls back to the login while authorName is empty,
    // so rows would be ordered by logins instead of names.
    nameAuthors();
    sortAndShow(selectActive);
    resizeColumns();
}

void ShowExcList::nameAuthors()
{
    // Looking a name up may wait for the credential store in an event loop
    // of its own, in which the table paints: the rows are not shown yet, and
    // painting never asks for a name.
    QHash<QString, QString> names;
    // Each login is looked up once per load, however many rows share it. Rows without an author
    // are skipped, as they show "Anonymous" anyway.
    for (ShowExcListData *row : qAsConst(rows)) {
        if (row->excCreatedBy.isEmpty())
            continue;
        auto known = names.constFind(row->excCreatedBy);
        if (known == names.constEnd())
            known = names.insert(row->excCreatedBy, userDisplayName(row->excCreatedBy));
        row->authorName = known.value();
    }
}

void ShowExcList::fillTypeFilter()
{
    // Clearing and refilling the combo changes its current index, so the flag stays up until the
    // old choice is back.
    suppressReload = true;
    // The choice is kept by text, since its index shifts when page types come or go.
    const QString remembered = typeFilter->currentText();
    typeFilter->clear();
    typeFilter->addItem(tr("Vše"));
    typeFilter->addItem(tr("Stránková cvičení"));
    const QMultiMap<QString, int> types = pageExerciseTypes(openTitle);
    for (const QString &type : types.uniqueKeys())
        typeFilter->addItem(QStringLiteral("  ") + type);
    firstTemplateIndex = typeFilter->count();
    for (const ExerciseTemplate &entry : qAsConst(templates))
        typeFilter->addItem(entry.name);
    // When the old text is gone, the combo stays on "Vše", the first entry added.
    const int found = typeFilter->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        typeFilter->setCurrentIndex(found);
    suppressReload = false;
}

void ShowExcList::refillAuthorFilter()
{
    suppressReload = true;
    const int index = authorFilter->currentIndex();
    // Checked before anonymousIndex is set anew below: the entry moves between 1 and 2 depending
    // on whether a user is logged in.
    const bool restoreAnonymous = index >= 1 && index == anonymousIndex;
    const QString restoreText = index >= 1 && !restoreAnonymous ? authorFilter->currentText() : QString();
    authorFilter->clear();
    authorFilter->addItem(QString(), QString());
    const QString login = appwindow::exists() ? userOrEmpty(sessionuser::login()) : QString();
    if (!login.isEmpty()) {
        authorFilter->addItem(userDisplayName(login), login);
        anonymousIndex = 2;
    } else {
        anonymousIndex = 1;
    }
    authorFilter->addItem(QStringLiteral("Anonymous"), QStringLiteral("Anonymous"));
    if (openTitle) {
        // Only authors of at least one web item or link are offered, since the list's exercises
        // are made of these; an author of other item kinds alone is left out.
        const QMultiMap<QString, QString> authors = openTitle->itemAuthors();
        for (const QString &other : authors.uniqueKeys()) {
            const QList<QString> types = authors.values(other);
            if (types.contains(QStringLiteral("web")) || types.contains(QStringLiteral("link")))
                authorFilter->addItem(userDisplayName(other), other);
        }
    }
    // A remembered author who is no longer offered leaves the combo with no selection (-1), which
    // authorFilterValue() treats as no filter. With nothing to restore, the empty first entry
    // stays current.
    if (restoreAnonymous)
        authorFilter->setCurrentIndex(anonymousIndex);
    else if (!restoreText.isEmpty())
        authorFilter->setCurrentIndex(authorFilter->findText(restoreText, Qt::MatchExactly | Qt::MatchCaseSensitive));
    suppressReload = false;
}

bool ShowExcList::eventFilter(QObject *watched, QEvent *event)
{
    // An event filter runs before the combo handles the press itself, so the entries are new by
    // the time its popup opens. The press is then passed on to the base class, not swallowed.
    if (watched == authorFilter && event->type() == QEvent::MouseButtonPress)
        refillAuthorFilter();
    return QDialog::eventFilter(watched, event);
}

} // namespace vq
