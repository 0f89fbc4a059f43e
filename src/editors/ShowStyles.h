#ifndef VQ_SHOWSTYLES_H
#define VQ_SHOWSTYLES_H

#include "editors/ShowStylesJS.h"

#include <QDialog>
#include <QStringList>

namespace Ui {
class ShowStyles;
}

namespace vq {

// "Náhled css stylů": every class of a style text beside a sample sentence
// in that class, the style text being the page's style sheet. A click on a
// row hands the class name to the parent's slot cssStyleSelected(QString),
// when there is a parent.
class ShowStyles : public QDialog
{
    Q_OBJECT

public:
    explicit ShowStyles(const QString &css, QWidget *parent = nullptr);
    ~ShowStyles() override;

    // The class names of the style text, in text order, repeats kept: a dot
    // and a word followed by white space or "{".
    static QStringList cssClasses(const QString &css);
    // The preview page of the style text.
    static QString previewHtml(const QString &css);

    Ui::ShowStyles *ui = nullptr;

private slots:
    void addWindowObject();

private:
    ShowStylesJS js;
};

} // namespace vq

#endif
