#ifndef VQ_HTMLEDITJAVASCRIPTOBJECT_H
#define VQ_HTMLEDITJAVASCRIPTOBJECT_H

#include <QObject>
#include <QString>

namespace vq {

// A small bridge that JavaScript in a web page reads texts from and writes
// texts to: two string registers, each with a setter and a getter slot.
class HtmlEditJavaScriptObject : public QObject
{
    Q_OBJECT

public:
    explicit HtmlEditJavaScriptObject(QObject *parent = nullptr);
    ~HtmlEditJavaScriptObject() override;

public slots:
    void setStringVariable(const QString &text) { first = text; }
    QString getStringVariable() const { return first; }
    void setStringVariable2(const QString &text) { second = text; }
    QString getStringVariable2() const { return second; }

private:
    QString first;
    QString second;
};

} // namespace vq

#endif
