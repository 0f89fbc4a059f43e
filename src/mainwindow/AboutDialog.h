#ifndef VQ_ABOUTDIALOG_H
#define VQ_ABOUTDIALOG_H

#include "mainwindow/HelpContext.h"

#include <QByteArray>
#include <QDialog>
#include <QUrl>

class QLabel;
class QPixmap;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWebView;

namespace vq {

class NetObj;

// The program's about box: the program with its build and licence, the
// update information with the list of changes fetched from the product's
// web site, and the authors.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    AboutDialog(QWidget *parent, bool updatePage);
    ~AboutDialog() override;

    static QString downloadUrl(bool withQuery);
    // The text of the update tab, with or without the change-list link.
    static QString updateInfoHtml(bool withChangeListLink);
    static QVBoxLayout *makeTabLayout(QWidget *tab, const QPixmap &logo, QLabel *text);
    // The change list is only ever fetched over HTTPS.
    static QUrl changeListAddress();
    // A web view that shows our own HTML only: no scripts, no plugins, no
    // pictures, no request leaves it; clicked links go to slot_linkClicked.
    QWebView *makeSafeView(const QString &html);
    // The same for HTML bytes; with plain "text/html" the charset is the
    // one the HTML declares.
    QWebView *makeSafeView(const QByteArray &html, const QString &mimeType = QStringLiteral("text/html"));
    // The longest change list taken, as for the news.
    static constexpr int maxChangeListBytes = 4 * 1024 * 1024;

    QTabWidget *tabWidget = nullptr;
    QWidget *tab1 = nullptr;
    QWidget *tab2 = nullptr;
    QWidget *tab3 = nullptr;
    QPushButton *butOK = nullptr;
    QLabel *updateLabel = nullptr;
    QVBoxLayout *updatesLayout = nullptr;
    QWebView *changeListView = nullptr;
    NetObj *changeListRequest = nullptr;
    QByteArray changeListData;

public slots:
    void on_butOK_clicked();
    void slot_netObj(int count);
    void slot_linkClicked(const QUrl &url);

protected:
    bool event(QEvent *event) override;

private:
    void dropRequest();

    HelpContext helpContext{QStringLiteral("pages/hlpmenu.html")};
};

} // namespace vq

#endif
