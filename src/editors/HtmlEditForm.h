/*
 * Declares the bundle of pointers through which the HTML editor reaches its widgets; they are null
 * until setupUi() has run, and the objects behind them belong to the dialog.
 */
#ifndef VQ_HTMLEDITFORM_H
#define VQ_HTMLEDITFORM_H

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWebView;

namespace vq {

// The widgets of the HTML editor by object name: a tool row, the place of
// the edit view and a button row.
class HtmlEditForm
{
public:
    // Creates the widgets and sets the pointers below. It also connects the dialog's slots by
    // object name, so a renamed widget needs its slot renamed too.
    void setupUi(QDialog *dialog);

    QVBoxLayout *verticalLayout_5 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QWebView *fontPrev = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QHBoxLayout *horizontalLayout_8 = nullptr;
    QComboBox *fontFamily = nullptr;
    // Left empty by setupUi(), beside the family box.
    QHBoxLayout *fontSizeLayout = nullptr;
    QComboBox *styles = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QPushButton *selFont = nullptr;
    QPushButton *fontBold = nullptr;
    QPushButton *fontItalic = nullptr;
    QPushButton *fontUnderline = nullptr;
    QPushButton *underlineWavy = nullptr;
    QPushButton *superscript = nullptr;
    QPushButton *subscript = nullptr;
    // Left empty by setupUi(), between the subscript and the font colour button.
    QHBoxLayout *verticalAlignLayout = nullptr;
    QPushButton *fontCol = nullptr;
    QPushButton *bgCol = nullptr;
    QPushButton *insMathML = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QPushButton *showStyles = nullptr;
    QPushButton *alignLeft = nullptr;
    QPushButton *alignCenter = nullptr;
    QPushButton *alignRight = nullptr;
    QPushButton *alignJustify = nullptr;
    QPushButton *dotList = nullptr;
    QPushButton *numList = nullptr;
    QPushButton *insLink = nullptr;
    QPushButton *butReset = nullptr;
    QPushButton *selSymBut = nullptr;
    // Left empty by setupUi(); it takes the height that the tool area and the button row do not
    // need.
    QHBoxLayout *webViewLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
};

} // namespace vq

#endif
