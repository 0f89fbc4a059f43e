#ifndef VQ_IMPORTXMLDIALOG_H
#define VQ_IMPORTXMLDIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vq {

// Confirms the XML file of a page import and sets its options: whole pages
// only, appending, page backgrounds, search coordinates and the mode that
// only adds search coordinates to the title's pages.
class ImportXMLDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ImportXMLDialog(QWidget *parent = nullptr);
    ~ImportXMLDialog() override;

    bool justFullPages() const;
    bool append() const;
    bool includePageBackground() const;
    bool includeLetterCoords() const;
    // True when only search coordinates are to be added; then firstOrd,
    // pagesToFill and xmlPagesToSkip are set.
    bool fillParameters(int &firstOrd, int &pagesToFill, int &xmlPagesToSkip) const;

    QString fileName;

public slots:
    void on_selXML_clicked();
    void on_clearXML_clicked();
    void onMainCbChng();
    void onSkipChng();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildInterface(bool doublePages);

    QLabel *label = nullptr;
    QLineEdit *XMLFileName = nullptr;
    QPushButton *selXML = nullptr;
    QPushButton *clearXML = nullptr;
    QCheckBox *cbJustFullPages = nullptr;
    QCheckBox *cbAppend = nullptr;
    QCheckBox *cbIncludePgBg = nullptr;
    QCheckBox *cbIncludeLetterCoords = nullptr;
    QCheckBox *cbOnlyLetterCoords = nullptr;
    QLabel *labelSkipBegin = nullptr;
    QSpinBox *skipBegin = nullptr;
    QLabel *labelSkipEnd = nullptr;
    QSpinBox *skipEnd = nullptr;
    QLabel *labelXmlSkipBegin = nullptr;
    QSpinBox *xmlSkipBegin = nullptr;
    QLabel *labelCnt = nullptr;
    QLabel *cnt = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    HelpContext help;
    QList<int> pageOrds;
};

} // namespace vq

#endif
