#ifndef VQ_NEWSDIALOG_H
#define VQ_NEWSDIALOG_H

#include <QDialog>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vq {

class GetNewsThread;

// The window of the maker's announcements, general ones or those of one
// title (its file name), one item at a time with buttons to page to newer
// and older ones. It is built only with an item to show, and hasNews says
// whether there was one. While the news cache may lack older items, the
// window fetches them in the background.
class NewsDialog : public QDialog
{
    Q_OBJECT

public:
    NewsDialog(bool *hasNews, const QString &titleContext, QWidget *parent = nullptr);
    ~NewsDialog() override;

    const QString titleContext;
    int currentNewsId() const { return currentId; }

    QLabel *label = nullptr;
    QCheckBox *cbDontShowNextTime = nullptr;
    QPushButton *butNewer = nullptr;
    QPushButton *butOlder = nullptr;
    QPushButton *butClose = nullptr;

private slots:
    void slot_newsUpdated();
    void slot_error(bool networkError, const QString &text);
    void on_butNewer_clicked();
    void on_butOlder_clicked();

private:
    void setupUi();
    void startNewsThread();
    void forgetNewsThread();
    // The next accepted item from the one on display, towards newer (step 1)
    // or older (step -1) items; -1 when there is none. The cache is locked.
    int neighbourIndex(int step) const;
    void showNewsAt(int index);
    void updateButtons();

    int currentId = 0;
    GetNewsThread *newsThread = nullptr;
};

// Opens the news window for a title (its file name) when there is news;
// the general news (empty name) are offered once per run, and only once
// news have reached the cache.
void showTitleNews(const QString &titleName);
// Whether the general news were offered in this run.
bool generalNewsOffered();

} // namespace vq

#endif
