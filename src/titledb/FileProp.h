#ifndef VQ_FILEPROP_H
#define VQ_FILEPROP_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace vq {

// "Vlastnosti souboru": the properties of a title. The caller fills it from
// the title's document row and preferences, runs it and, when it is
// accepted, writes the values back; the dialog itself writes nothing.
class FileProp : public QDialog
{
    Q_OBJECT

public:
    explicit FileProp(QWidget *parent = nullptr);

    void setName(const QString &name);
    QString name() const;
    void setDescription(const QString &description);
    QString description() const;
    void setPageWidth(int width);
    int pageWidth() const;
    void setPageHeight(int height);
    int pageHeight() const;
    void setDoublePage(bool on);
    bool doublePage() const;
    // Widens the spin box's range when the number lies outside it.
    void setFirstPage(int number);
    int firstPage() const;
    void setWorkbookFile(const QString &text);
    QString workbookFile() const;
    // Four slots of nine characters ("#aarrggbb"); a slot that is no colour
    // (blanks, or a text that ends before it) means none.
    void setBgColors(const QString &text);
    QString bgColors() const { return bgColorText; }
    // 0: 800 x 600, 1: 1600 x 1200, 2: another size (only then are width
    // and height editable).
    void setResolutionIndex(int index);
    int resolutionIndex() const;
    // The publisher's display name and the time of publication, shown when
    // login is set.
    void setPublished(const QString &login, const QString &createdOn);
    void setUpdated(const QString &updatedOn);

    // The title preferences with whether the current user may change them.
    void setBasicTools(bool on, bool editable);
    bool basicTools() const { return basicToolsValue; }
    bool isBasicToolsEditable() const { return basicToolsEditable; }
    void setDontShowPanels(bool on, bool editable);
    bool dontShowPanels() const { return dontShowPanelsValue; }
    void setFullscreen(bool on, bool editable);
    bool fullscreen() const { return fullscreenValue; }
    bool isFullscreenEditable() const { return fullscreenEditable; }
    void setImageMapFontPixelSize(int size, bool editable);
    int imageMapFontPixelSize() const { return fontSizeValue; }

    void hideUpdatedTodayButton();
    // The date " Nastavit na dnes " recorded ("yyyy-MM-dd"), empty until then.
    QString updatedToday() const { return updatedTodayDate; }

    QLineEdit *docName = nullptr;
    QPlainTextEdit *docDesc = nullptr;
    QComboBox *docResolution = nullptr;
    QSpinBox *docWidth = nullptr;
    QSpinBox *docHeight = nullptr;
    QSpinBox *startPage = nullptr;
    QCheckBox *docDblPg = nullptr;
    QPushButton *selBgCol[4] = {nullptr, nullptr, nullptr, nullptr};
    QLineEdit *assocVQFile = nullptr;
    QPushButton *butSettings = nullptr;
    QLabel *labelPublished = nullptr;
    QLabel *labelUpdated = nullptr;
    QPushButton *butUpdatedToday = nullptr;
    QToolButton *keybButton = nullptr;

    // The report of the title's item files that " Nastavit na dnes " shows
    // before it goes on: items in the home folder, names with diacritics or
    // blanks, missing files; empty when all is well. False when the items
    // could not be read (the error was shown).
    static bool itemFileReport(QString &report);

public slots:
    void on_docResolution_activated(int index);
    void on_butSettings_clicked();
    void on_butUpdatedToday_clicked();
    void slot_selBgCol();

protected:
    bool event(QEvent *event) override;

private:
    void showBgColor(int offset);

    HelpContext help{QStringLiteral("pages/filemenu.html#prop")};

    QString bgColorText;
    bool basicToolsValue = false;
    bool basicToolsEditable = false;
    bool dontShowPanelsValue = false;
    bool dontShowPanelsEditable = false;
    bool fullscreenValue = false;
    bool fullscreenEditable = false;
    int fontSizeValue = 30;
    bool fontSizeEditable = false;
    QString updatedTodayDate;
};

} // namespace vq

#endif
