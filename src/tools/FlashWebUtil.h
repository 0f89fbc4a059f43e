#ifndef VQ_FLASHWEBUTIL_H
#define VQ_FLASHWEBUTIL_H

#include <QDialog>

class QUrl;
class QVBoxLayout;
class QWebView;

namespace vq {

// The window "Webová pomůcka": a classroom utility page of the installation
// (a path relative to the program's folder), shown maximised and on top.
// The page runs its JavaScript and reads files of its own folder only; it
// reaches no network, has no plug-ins, and a link out of its folder opens
// only as the main window opens links. Closing the window hides it; the
// main window keeps one window per utility.
class FlashWebUtil : public QDialog
{
    Q_OBJECT

public:
    FlashWebUtil(const QString &relativePage, QWidget *parent);

    // The installed page file of a path relative to the program's folder
    // ("utils/clock/clock.html"; a leading "/" is allowed); empty when the
    // path leaves the folder or no such file is there.
    static QString installedPagePath(const QString &relativePage);

    QWebView *webView() const { return view; }
    // The page's file; empty when the page is not installed.
    QString pagePath() const { return path; }

private slots:
    void slot_linkClicked(const QUrl &url);

private:
    QVBoxLayout *verticalLayout = nullptr;
    QWebView *view = nullptr;
    QString path;
    QString folder;
};

} // namespace vq

#endif
