/*
 * Picks the newest announcement still due for display, shows it, and lets the user page through
 * the others. The constructor makes that choice and builds the widgets only if it finds an item,
 * so showNews runs the dialog only when hasNews came back true. The news list and its completeness
 * mark are shared with the fetching thread and guarded by newsMutex; neighbourIndex, showNewsAt,
 * updateButtons and writeShownCounts rely on the caller holding it. Display counts are read once,
 * changed in memory with each item shown, and written back by the destructor. A fetch reports
 * through queued signals and may outlive the window that started it.
 */
#include "extras/NewsDialog.h"

#include "app/ApplicationEnd.h"
#include "app/Prompts.h"
#include "app/VarnelSettings.h"
#include "extras/GetNewsThread.h"
#include "extras/NewsState.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"

#include <QApplication>
#include <QAtomicInt>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

#include <cmath>
#include <utility>

namespace vq {

namespace {

// Turns from 0 to 1 when the general news are first offered. Atomic, so only one caller can win
// the change.
QAtomicInt &newsAutoShown()
{
    static QAtomicInt shown(0);
    return shown;
}

// Fetches whose window went before they ended.
QList<QPointer<GetNewsThread>> &leftNewsFetches()
{
    static QList<QPointer<GetNewsThread>> left;
    return left;
}

// At the application's end a fetch left running loses its connection and is
// given a moment to end; one that does not is left to end by itself.
void finishLeftNewsFetches()
{
    // The list is emptied before the loop, so a repeated call finds nothing left to finish.
    const QList<QPointer<GetNewsThread>> left = std::exchange(leftNewsFetches(), {});
    for (const QPointer<GetNewsThread> &thread : left) {
        // Null when the thread has already deleted itself.
        if (!thread)
            continue;
        // Cut the connection first; otherwise the wait that follows could be spent on a server
        // that does not answer.
        thread->abandonExchange();
        ServiceWait::finishForQuit(thread);
    }
}

const char *const shownCountsKey = "newsShownCnt";
const char *const lastNewsIdKey = "lastNewsId";

// A target size from an item's size attribute: pixels, or percent of the
// available extent; the fallback when the attribute gives nothing positive.
int targetExtent(double value, bool percent, int available, int fallback)
{
    // Written as a negation so that NaN takes the fallback too.
    if (!(value > 0))
        return fallback;
    const double size = percent ? value / 100.0 * available : value;
    // The cap is applied before rounding, which keeps the conversion to int in range. As an
    // example of the line above, 50 percent of 1920 gives 960.
    return size >= 32000 ? 32000 : int(std::lround(size));
}

// The offset of a window edge in the available area after the window grew
// from size to grown: see NewsDialog::grownFramePos.
int grownOffset(int offset, int size, int grown, int available)
{
    // Example with 1000 available and a size of 400 grown to 600: centred is 200. An offset of 100
    // stays at 100. An offset of 500 becomes max(200, 500 + 400 - 600) = 300, so the far edge
    // stays at 900.
    const int centred = (available - grown) / 2;
    return offset < centred ? offset : qMax(centred, offset + size - grown);
}

} // namespace

// hasNews may be null. Without a due item the widget pointers stay null, which is why several
// methods test them.
NewsDialog::NewsDialog(bool *hasNews, const QString &context, QWidget *parent)
    : QDialog(parent)
    , titleContext(context)
{
    if (hasNews)
        *hasNews = false;
    QMutexLocker lock(&newsMutex);
    // Older news may be missing: fetch them all for the paging buttons.
    if (newsCompleteAfterId != 0)
        startNewsThread();
    readShownCounts();
    // Walks from the newest item down and relies on the list being sorted by ascending id, since
    // the first id at or below the base ends the search.
    for (int i = newsList.size() - 1; i >= 0; --i) {
        const NewsItem &item = newsList.at(i);
        if (item.id <= countBase)
            break;
        const double count = counts.value(item.id, 0);
        // A negative count means the user ticked the item away. Otherwise it is due while its show
        // count exceeds the displays so far: with a show count of 3, a count of 2 still shows it
        // and 3 does not.
        if (!item.accepts(titleContext) || count < 0 || !(item.showCount() > count))
            continue;
        if (hasNews)
            *hasNews = true;
        setupUi();
        // Kept because updateButtons puts the number of unseen items in front of it.
        olderButtonText = butOlder->text();
        showNewsAt(i);
        break;
    }
}

NewsDialog::~NewsDialog()
{
    if (newsThread) {
        // A fetch still running goes on for the next window; it deletes
        // itself when done.
        if (newsThread->isFinished()) {
            // A finished thread will not emit finished() again, so deleteLater would never come;
            // it is deleted directly.
            delete newsThread;
        } else {
            // Detached from this window first, so that no result reaches a dialog being destroyed.
            newsThread->disconnect(this);
            connect(newsThread, &QThread::finished, newsThread, &QObject::deleteLater);
            QList<QPointer<GetNewsThread>> &left = leftNewsFetches();
            left.removeAll(nullptr);
            left.append(newsThread);
            applicationend::add(finishLeftNewsFetches);
        }
        newsThread = nullptr;
    }
    // A dialog that displayed nothing leaves the settings untouched.
    if (countsChanged) {
        QMutexLocker lock(&newsMutex);
        writeShownCounts();
    }
}

// Label and web view share the same place in the layout; showNewsAt hides one and shows the other.
void NewsDialog::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NewsDialog"));
    resize(455, 75);
    setWindowTitle(tr("Důležité sdělení"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Links go to the desktop's browser through the program's own check of
    // what may be opened, not straight from the label.
    label->setOpenExternalLinks(false);
    if (MainWindow::exists())
        connect(label, &QLabel::linkActivated, MainWindow::instance(),
                [](const QString &link) { MainWindow::instance()->slot_openLink(QUrl(link)); });
    layout->addWidget(label);
    webView = new QWebView(this);
    webView->setObjectName(QStringLiteral("webView"));
    // A page of the news service is shown, never run: no scripts, no
    // plugins, nothing from local files.
    QWebSettings *web = webView->settings();
    web->setAttribute(QWebSettings::JavascriptEnabled, false);
    web->setAttribute(QWebSettings::PluginsEnabled, false);
    web->setAttribute(QWebSettings::JavaEnabled, false);
    web->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    web->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    webView->setUrl(QUrl(QStringLiteral("about:blank")));
    layout->addWidget(webView);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    cbDontShowNextTime = new QCheckBox(tr("Tuto zprávu příště nezobrazovat"), this);
    cbDontShowNextTime->setObjectName(QStringLiteral("cbDontShowNextTime"));
    buttons->addWidget(cbDontShowNextTime);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butNewer = new QPushButton(tr("< Novější"), this);
    butNewer->setObjectName(QStringLiteral("butNewer"));
    // Buttons in a dialog are auto-default unless told otherwise; this keeps Enter from paging.
    butNewer->setAutoDefault(false);
    buttons->addWidget(butNewer);
    butOlder = new QPushButton(tr("Starší >"), this);
    butOlder->setObjectName(QStringLiteral("butOlder"));
    butOlder->setAutoDefault(false);
    buttons->addWidget(butOlder);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Maximum, QSizePolicy::Minimum));
    butClose = new QPushButton(tr("Zavřít"), this);
    butClose->setObjectName(QStringLiteral("butClose"));
    buttons->addWidget(butClose);
    layout->addLayout(buttons);
    connect(butClose, &QPushButton::clicked, this, &QDialog::close);
    // Connects on_butNewer_clicked and on_butOlder_clicked by object name, so both buttons must
    // exist and be named by now.
    QMetaObject::connectSlotsByName(this);
}

void NewsDialog::readShownCounts()
{
    // "base#id:count#id:count..."; a head that is no non-negative number
    // makes the whole record count as empty, a bad entry is skipped.
    const QString text = settingsStore()->value(QLatin1String(shownCountsKey)).toString();
    // Example: "40#42:1#45:-2" gives base 40, item 42 displayed once, and item 45 displayed twice
    // and ticked away. "40" alone is a valid record without counts.
    const int hash = text.indexOf(QLatin1Char('#'));
    bool ok = false;
    const int base = (hash < 0 ? text : text.left(hash)).toInt(&ok);
    countBase = 0;
    counts.clear();
    if (!ok || base < 0)
        return;
    countBase = base;
    if (hash < 0)
        return;
    const QStringList parts = text.mid(hash + 1).split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        bool idOk = false;
        bool countOk = false;
        const int id = part.left(colon).toInt(&idOk);
        const double count = part.mid(colon + 1).toDouble(&countOk);
        if (idOk && countOk)
            counts.insert(id, count);
    }
}

QString NewsDialog::shownCountsText(int base, const QMap<int, double> &counts)
{
    QString text = QString::number(base);
    // Entries the base already covers are dropped: base 42 with counts 42:1 and 45:-2 gives
    // "42#45:-2".
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.key() > base)
            text += QLatin1Char('#') + QString::number(it.key()) + QLatin1Char(':')
                    + QString::number(it.value(), 'g', 6);
    return text;
}

void NewsDialog::writeShownCounts()
{
    // The base moves up over items that need no further showing, but only
    // while the cache holds every item above it.
    if (countBase >= newsCompleteAfterId) {
        for (const NewsItem &item : qAsConst(newsList)) {
            if (item.id <= countBase)
                continue;
            // The absolute value makes a ticked item with displays left stop the base, because its
            // negative entry has to survive in the record. Example from base 40: item 41, due once
            // and shown once, moves the base to 41; item 42, due three times and ticked after one
            // display, stops it there.
            if (item.showCount() > std::fabs(counts.value(item.id, 0)))
                break;
            countBase = item.id;
        }
    }
    QSettings *settings = settingsStore();
    bool ok = false;
    int stored = settings->value(QLatin1String(lastNewsIdKey)).toInt(&ok);
    if (!ok || stored < 0)
        stored = 0;
    // Raising the login id is meaningful only if the cache has no gap above the stored one.
    if (stored >= newsCompleteAfterId) {
        // Items ticked away or shown often enough need not be fetched again
        // at the next login.
        int upTo = countBase;
        for (const NewsItem &item : qAsConst(newsList)) {
            if (item.id <= upTo)
                continue;
            const auto entry = counts.constFind(item.id);
            const int count = entry == counts.constEnd() ? 0 : int(entry.value());
            // Unlike the base, this id does pass ticked items. Continuing the example, item 42
            // with count -1 moves it to 42, and an item 43 not yet displayed stops it there.
            if (entry != counts.constEnd() && count < 0) {
                upTo = item.id;
                continue;
            }
            if (item.showCount() > count)
                break;
            upTo = item.id;
        }
        if (upTo != stored)
            settings->setValue(QLatin1String(lastNewsIdKey), upTo);
    }
    // Written last, so that entries below the raised base are left out.
    settings->setValue(QLatin1String(shownCountsKey), shownCountsText(countBase, counts));
}

void NewsDialog::startNewsThread()
{
    // Created without a parent, because the thread may have to outlive the dialog. The signals are
    // emitted inside run(), on the worker thread, so the queued connections bring the slots back
    // to the dialog's own thread.
    newsThread = new GetNewsThread;
    connect(newsThread, &GetNewsThread::newsUpdated, this, &NewsDialog::slot_newsUpdated, Qt::QueuedConnection);
    connect(newsThread, &GetNewsThread::error, this, &NewsDialog::slot_error, Qt::QueuedConnection);
    newsThread->start(QThread::InheritPriority);
}

void NewsDialog::forgetNewsThread()
{
    if (!newsThread)
        return;
    // The closing signal is emitted from within run(), so the thread may still be winding up when
    // its slot executes; it must have ended before it is deleted.
    newsThread->wait();
    delete newsThread;
    newsThread = nullptr;
}

// Compares ids across the whole list and does not depend on its order. With ids 3, 5, 8 and 9 and
// 5 on display, step 1 finds 8 and step -1 finds 3. The index is valid only while the lock is
// held.
int NewsDialog::neighbourIndex(int step) const
{
    int found = -1;
    for (int i = 0; i < newsList.size(); ++i) {
        const NewsItem &item = newsList.at(i);
        const bool wanted = step > 0 ? item.id > currentId : item.id < currentId;
        if (!wanted || !item.accepts(titleContext))
            continue;
        // The closest one: the oldest of the newer, the newest of the older.
        if (found < 0 || (step > 0 ? item.id < newsList.at(found).id : item.id > newsList.at(found).id))
            found = i;
    }
    return found;
}

void NewsDialog::showNewsAt(int index)
{
    // Must come before currentId changes, because the tick box still belongs to the item being
    // left.
    storeCheckState();
    const NewsItem &item = newsList.at(index);
    currentId = item.id;
    const QUrl target = item.showTarget();
    // Only pages of the web are shown in the view; a local or other address
    // falls back to the item's own text.
    const bool webTarget = target.isValid()
                           && (target.scheme() == QLatin1String("https") || target.scheme() == QLatin1String("http"));
    if (webTarget) {
        label->hide();
        // Clears the previous page, so that it does not stay visible under the new item while that
        // one loads.
        webView->setHtml(QStringLiteral("<html><body></body></html>"), QUrl());
        webView->load(target);
        // Clicked links are then reported by linkClicked, which showEvent connects to the main
        // window, and are not followed in the view.
        webView->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
        webView->show();
    } else {
        webView->hide();
        QByteArray html = item.html;
        // The text ends at its first zero byte; whatever follows is not displayed.
        const int zero = html.indexOf('\0');
        if (zero >= 0)
            html.truncate(zero);
        label->setTextFormat(Qt::AutoText);
        label->setText(QString::fromUtf8(html));
        label->show();
    }
    // Before the first display the sizing is left to showEvent.
    if (shownOnce)
        applyWindowSize(item);
    if (currentId > countBase) {
        // Every display counts; a ticked box keeps the count negative.
        const auto entry = counts.constFind(currentId);
        double count = 1;
        bool ticked = false;
        if (entry != counts.constEnd()) {
            ticked = entry.value() < 0;
            // Moves away from zero on either side: 2 becomes 3, and -2 becomes -3 and stays
            // ticked. An item without an entry starts at 1.
            count = ticked ? entry.value() - 1 : entry.value() + 1;
        }
        counts.insert(currentId, count);
        countsChanged = true;
        cbDontShowNextTime->setChecked(ticked);
        // The box is offered only if the item would come back: with a show count of 3 it is
        // visible at counts 1 and 2 and hidden at 3.
        cbDontShowNextTime->setVisible(item.showCount() > std::fabs(count));
    } else {
        cbDontShowNextTime->hide();
    }
    updateButtons();
}

// Stores the tick as the sign of the count and keeps its size: 2 becomes -2 when ticked and 2
// again when unticked. Before the first item currentId is 0, which is never above the base, so the
// call from showNewsAt then does nothing.
void NewsDialog::storeCheckState()
{
    if (!cbDontShowNextTime || currentId <= countBase)
        return;
    const double count = counts.value(currentId, 0);
    double stored = std::fabs(count);
    if (cbDontShowNextTime->isChecked())
        stored = -stored;
    if (stored != count) {
        counts.insert(currentId, stored);
        countsChanged = true;
    }
}

void NewsDialog::updateButtons()
{
    if (!butNewer)
        return;
    bool newer = false;
    // With an incomplete cache the button stays usable even if no older item is known, since
    // pressing it waits for the fetch.
    bool older = newsCompleteAfterId != 0;
    int notShown = 0;
    for (int i = newsList.size() - 1; i >= 0; --i) {
        const NewsItem &item = newsList.at(i);
        if (item.id == currentId || !item.accepts(titleContext))
            continue;
        if (item.id < currentId) {
            older = true;
            // Counts older items above the base that have no entry, which means they were not
            // displayed yet. Two of them turn the text into "(2 nezobrazeno) Starší >".
            if (item.id > countBase && !counts.contains(item.id))
                ++notShown;
        } else {
            newer = true;
        }
    }
    butNewer->setEnabled(newer);
    butOlder->setEnabled(older);
    butOlder->setText(notShown != 0 ? tr("(%1 nezobrazeno) ").arg(notShown) + olderButtonText : olderButtonText);
}

void NewsDialog::applyWindowSize(const NewsItem &item)
{
    bool widthPercent = false;
    bool heightPercent = false;
    const double width = item.windowWidth(&widthPercent);
    const double height = item.windowHeight(&heightPercent);
    QRect available;
    if (widthPercent || heightPercent)
        available = screen() ? screen()->availableGeometry() : QRect();
    // With the web view on display the hint is zero, so an item without a size asks for no growth
    // here; the view is fitted once its page has loaded.
    const QSize hint = label && label->isVisible() ? sizeHint() : QSize(0, 0);
    const int targetWidth = targetExtent(width, widthPercent, available.width(), hint.width());
    const int targetHeight = targetExtent(height, heightPercent, available.height(), hint.height());
    growBy(targetWidth - this->width(), targetHeight - this->height());
}

QPoint NewsDialog::grownFramePos(const QRect &frame, const QSize &grown, const QRect &available)
{
    // Works with offsets inside the available area and adds its origin back, so a screen that does
    // not start at 0,0 is handled as well.
    return QPoint(available.x()
                      + grownOffset(frame.x() - available.x(), frame.width(), grown.width(), available.width()),
                  available.y()
                      + grownOffset(frame.y() - available.y(), frame.height(), grown.height(), available.height()));
}

void NewsDialog::growBy(int dx, int dy)
{
    // The window only grows, and only within the available area.
    const QRect frame = frameGeometry();
    const QRect available = screen() ? screen()->availableGeometry() : QRect(frame.topLeft(), frame.size());
    // Negative requests and frames already larger than the screen end up as 0. Example: a frame
    // 800 wide asked to grow by 300 with 1000 available grows by 200.
    const int grownWidth = qMax(0, qMin(frame.width() + dx, available.width()) - frame.width());
    const int grownHeight = qMax(0, qMin(frame.height() + dy, available.height()) - frame.height());
    if (grownWidth == 0 && grownHeight == 0)
        return;
    // Only a window that was already displayed is moved; at the first display its position is left
    // alone.
    if (shownOnce)
        move(grownFramePos(frame, QSize(frame.width() + grownWidth, frame.height() + grownHeight), available));
    // The growth was computed on the frame but is added to the inner size, because resize() does
    // not count the window's border and title bar.
    resize(width() + grownWidth, height() + grownHeight);
}

void NewsDialog::slot_webView_loadFinished()
{
    // The dialog grows until the page needs no scrolling, as far as the
    // screen allows.
    QWebFrame *frame = webView->page()->mainFrame();
    // A scroll bar's maximum is the number of pixels by which the page exceeds the view, which is
    // exactly the growth needed.
    const int horizontal = frame->scrollBarMaximum(Qt::Horizontal);
    const int vertical = frame->scrollBarMaximum(Qt::Vertical);
    if (horizontal > 0)
        growBy(horizontal, qMax(vertical, 0));
    else if (vertical > 0)
        growBy(0, vertical);
}

void NewsDialog::showEvent(QShowEvent *event)
{
    // Done at the first display only; connecting again at a later one would make each page load
    // run the slot twice.
    if (!shownOnce && label) {
        {
            QMutexLocker lock(&newsMutex);
            for (const NewsItem &item : qAsConst(newsList))
                if (item.id == currentId) {
                    applyWindowSize(item);
                    break;
                }
        }
        connect(webView, &QWebView::loadFinished, this, &NewsDialog::slot_webView_loadFinished);
        if (MainWindow::exists())
            connect(webView, &QWebView::linkClicked, MainWindow::instance(), &MainWindow::slot_openLink);
    }
    QDialog::showEvent(event);
    // Set last, so that the sizing above still counts as the first display and does not move the
    // window.
    shownOnce = true;
}

void NewsDialog::closeEvent(QCloseEvent *event)
{
    // Takes over the tick of the item on display, which no paging has stored; the destructor
    // writes it to the settings.
    storeCheckState();
    QDialog::closeEvent(event);
}

void NewsDialog::slot_newsUpdated()
{
    fetchGivenUp = false;
    // The thread is waited for before the mutex is taken, so the wait never happens with the cache
    // locked.
    forgetNewsThread();
    QMutexLocker lock(&newsMutex);
    updateButtons();
}

void NewsDialog::slot_error(bool networkError, const QString &text)
{
    forgetNewsThread();
    // The flag is read and cleared before the early return, so it silences one failure and not
    // those of later fetches.
    const bool givenUp = fetchGivenUp;
    fetchGivenUp = false;
    if (givenUp)
        return;
    if (networkError)
        NetErrMsg::showText(tr("Načtení starých zpráv se nezdařilo.\nSpojení nefunguje - chyba %1").arg(text), this,
                            false);
    else
        prompts::critical(this, tr("Chyba"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

void NewsDialog::on_butNewer_clicked()
{
    QMutexLocker lock(&newsMutex);
    const int index = neighbourIndex(1);
    if (index >= 0)
        showNewsAt(index);
    else
        butNewer->setEnabled(false);
}

void NewsDialog::on_butOlder_clicked()
{
    {
        // This lock ends with the block. It must not be held during the wait below, where
        // slot_newsUpdated takes the same mutex.
        QMutexLocker lock(&newsMutex);
        const int index = neighbourIndex(-1);
        if (index >= 0) {
            showNewsAt(index);
            return;
        }
        if (newsCompleteAfterId == 0) {
            butOlder->setEnabled(false);
            return;
        }
    }
    // The cache lacks older items: wait for the whole fetch with the window
    // running. Its end is taken by slot_newsUpdated or slot_error, which may
    // come during the wait; a user who gives up gets the items later the
    // same way.
    if (!newsThread)
        startNewsThread();
    // Guarded pointers, because the slots may delete the thread during the wait and the dialog
    // itself may go as well. A null thread therefore counts as ended.
    QPointer<GetNewsThread> thread(newsThread);
    QPointer<NewsDialog> self(this);
    // Waited for again: its end is told again.
    fetchGivenUp = false;
    const ServiceWait::Outcome outcome
        = ServiceWait::waitUntil(this, [thread] { return !thread || thread->isFinished(); });
    if (!self)
        return;
    if (outcome == ServiceWait::Cancelled) {
        // Set only while the fetch is still unhandled; if its slot has already run, there is no
        // failure left to silence.
        fetchGivenUp = newsThread != nullptr;
        return;
    }
    QMutexLocker lock(&newsMutex);
    // Searched again, since the merge may have changed the list. After a failed fetch this finds
    // nothing and the display stays as it is.
    const int index = neighbourIndex(-1);
    if (index >= 0)
        showNewsAt(index);
}

void showNews(const QString &titleContext)
{
    // The order of the tests matters: the once-per-run flag is used up only when news are loaded,
    // though even if none of them is due. A title's news skip both tests.
    if (titleContext.isEmpty() && (!isNewsLoaded() || !newsAutoShown().testAndSetOrdered(0, 1)))
        return;
    bool hasNews = false;
    QWidget *parent = MainWindow::exists() ? prompts::dialogParent() : nullptr;
    // The reading record is written as the dialog goes.
    NewsDialog dialog(&hasNews, titleContext, parent);
    if (hasNews)
        prompts::runDialog(&dialog);
}

void showTitleNews(const QString &titleName)
{
    // The name must not be empty, or the call would be treated as one for the general news.
    showNews(titleName);
}

} // namespace vq

#include "moc_NewsDialog.cpp"
