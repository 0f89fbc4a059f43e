#ifndef VQ_WEBGAMEPAGE_H
#define VQ_WEBGAMEPAGE_H

#include <QWebPage>

namespace vq {

// The web page of an HTML5 game: its alerts are the program's own message
// boxes.
class WebGamePage : public QWebPage
{
    Q_OBJECT

public:
    explicit WebGamePage(QObject *parent = nullptr);
    ~WebGamePage() override;

protected:
    void javaScriptAlert(QWebFrame *frame, const QString &message) override;
};

} // namespace vq

#endif
