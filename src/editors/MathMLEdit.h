#ifndef VQ_MATHMLEDIT_H
#define VQ_MATHMLEDIT_H

#include "editors/HtmlEditJavaScriptObject.h"

#include <QDialog>
#include <QDomDocument>
#include <QString>

class QMenu;

namespace Ui {
class MathMLEdit;
}

namespace vq {

class CodeTextEdit;

// "Editor MathML": one formula edited as MathML source, with templates at
// the cursor, re-indenting, numbers turned into text, a font for every text
// part, and a rendered preview. The caller reads mathML() after an accepted
// run.
class MathMLEdit : public QDialog
{
    Q_OBJECT

public:
    MathMLEdit(const QString &text, QWidget *parent = nullptr);
    ~MathMLEdit() override;

    // The edited formula as compact MathML (the code with its whitespace
    // simplified when it does not parse).
    QString mathML() const;
    QString code() const;

    // The text itself when it holds "<math", else the text inside a math
    // element.
    static QString wrapInMath(const QString &text);
    // Drops xmlns and display of every math element and the document type.
    static void normalizeMath(QDomDocument &document);
    // Exactly one math element, and it is the document element.
    static bool isSingleMath(const QDomDocument &document);

    Ui::MathMLEdit *ui = nullptr;

public slots:
    void slot_applyToWebView(const QString &text);
    void slot_contentsChanged();
    void on_butOK_clicked();
    void on_insFractionBut_clicked();
    void on_insRootBut_clicked();
    void on_insRoundBracketBut_clicked();
    void on_insSquareBracketBut_clicked();
    void on_insCurlyBracketBut_clicked();
    void on_insTextBut_clicked();
    void on_insNewLineBut_clicked();
    void on_butMnToText_clicked();
    void slot_setFontFamily(const QString &family);
    void slot_reformat();

private slots:
    void addPreviewObject();

private:
    void insertTemplate(const QString &text);
    void setCode(const QString &text);
    // Each element of the name in the parsed code; the code replaced by the
    // serialisation indented one blank a level. False when it does not parse.
    bool rewriteElements(const QString &name, const std::function<void(QDomElement &)> &change);

    QString mathJaxSrc;
    QMenu *rootMenu = nullptr;
    // The preview page takes the code through this bridge, never as markup.
    HtmlEditJavaScriptObject previewBridge;
};

} // namespace vq

#endif
