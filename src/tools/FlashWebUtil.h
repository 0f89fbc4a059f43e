#ifndef VQ_FLASHWEBUTIL_H
#define VQ_FLASHWEBUTIL_H

#include <QWidget>

class QWebView;

namespace vq {

// A maximised window with a web view on a classroom utility page of the
// installation (a path relative to the program's folder); closing it only
// hides it, so the next showing finds its state.
class FlashWebUtil : public QWidget
{
    Q_OBJECT

public:
    FlashWebUtil(const QString &page, QWidget *parent);

    QWebView *webView() const { return web; }
    // The page's file; empty when the page lies outside the program's folder.
    QString pagePath() const { return path; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWebView *web = nullptr;
    QString path;
};

} // namespace vq

#endif
