#ifndef VQ_NEWSDIALOG_H
#define VQ_NEWSDIALOG_H

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWebView;

namespace vq {

class GetNewsThread;
struct NewsItem;

// The window of the maker's announcements, general ones or those of one
// title (its file name), one item at a time with buttons to page to newer
// and older ones. It is built only with an item to show, and hasNews says
// whether there was one. While the news cache may lack older items, the
// window fetches them in the background.
//
// How often an item comes back is kept in the settings: "newsShownCnt"
// holds a base id (every item up to it counts as read) and, per newer
// item, how many times it was displayed (negative once the user asked not
// to see it again); "lastNewsId" is the id up to which the login needs no
// news from the server.
class NewsDialog : public QDialog
{
    Q_OBJECT

public:
    NewsDialog(bool *hasNews, const QString &titleContext, QWidget *parent = nullptr);
    ~NewsDialog() override;

    const QString titleContext;
    int currentNewsId() const { return currentId; }

    QLabel *label = nullptr;
    QWebView *webView = nullptr;
    QCheckBox *cbDontShowNextTime = nullptr;
    QPushButton *butNewer = nullptr;
    QPushButton *butOlder = nullptr;
    QPushButton *butClose = nullptr;

    // The reading record as read from the settings (and as it will be
    // written when counts changed).
    int shownCountBase() const { return countBase; }
    QMap<int, double> shownCounts() const { return counts; }
    // "newsShownCnt" of a base and its counts.
    static QString shownCountsText(int base, const QMap<int, double> &counts);
    // The new top-left corner of a frame (fx, fy, fw, fh) grown to nw x nh
    // in the available area (ax, ay, aw, ah): an edge left of (above) the
    // centred place stays, otherwise the far edge stays, but the window goes
    // no further than the centred place.
    static QPoint grownFramePos(const QRect &frame, const QSize &grown, const QRect &available);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void slot_newsUpdated();
    void slot_error(bool networkError, const QString &text);
    void slot_webView_loadFinished();
    void on_butNewer_clicked();
    void on_butOlder_clicked();

private:
    void setupUi();
    void readShownCounts();
    void writeShownCounts();
    void startNewsThread();
    void forgetNewsThread();
    // The next accepted item from the one on display, towards newer (step 1)
    // or older (step -1) items; -1 when there is none. The cache is locked.
    int neighbourIndex(int step) const;
    void showNewsAt(int index);
    void storeCheckState();
    void updateButtons();
    void applyWindowSize(const NewsItem &item);
    void growBy(int dx, int dy);

    QString olderButtonText;
    bool shownOnce = false;
    int countBase = 0;
    QMap<int, double> counts;
    bool countsChanged = false;
    int currentId = 0;
    GetNewsThread *newsThread = nullptr;
    // The user gave up waiting for the running fetch: its failure is not
    // told, as nothing more is of a wait given up.
    bool fetchGivenUp = false;
};

// Opens the news window for a title (its file name) when there is news;
// the general news (empty name) are offered once per run, and only once
// news have reached the cache.
void showNews(const QString &titleContext);
void showTitleNews(const QString &titleName);

} // namespace vq

#endif
