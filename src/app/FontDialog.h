#ifndef VQ_FONTDIALOG_H
#define VQ_FONTDIALOG_H

#include <QDialog>
#include <QFont>

class QListWidget;
class QListWidgetItem;

namespace Ui {
class FontDialog;
}

namespace vq {

// The program's own font chooser: family list, size list with a free size
// entry, up to four style boxes and a live preview, searchable from the
// keyboard. It never applies the font; the caller takes font().
class FontDialog : public QDialog
{
    Q_OBJECT

public:
    // The flags hide the style boxes they name (false: hidden).
    FontDialog(const QFont &initial, QWidget *parent, bool showBold, bool showItalic,
               bool showUnderline, bool showStrikeout);
    ~FontDialog() override;

    QFont font() const { return current; }

    // Runs the dialog by the program's modal protocol. Accepted: ok is true and
    // the chosen font comes back; otherwise ok is false and the initial font.
    static QFont getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title,
                         bool showBold = true, bool showItalic = true, bool showUnderline = true,
                         bool showStrikeout = true);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_size_textChanged(const QString &text);
    void on_families_currentItemChanged(QListWidgetItem *item);
    void on_sizes_currentItemChanged(QListWidgetItem *item);
    void on_bold_toggled(bool checked);
    void on_italic_toggled(bool checked);
    void on_strikeout_toggled(bool checked);
    void on_underline_toggled(bool checked);

private:
    void fillFamilies(const QFont &initial);
    void fillSizes(int pointSize);
    void refreshPreview();
    void selectSizeRow(const QString &text);
    static bool pasteIntoList(QListWidget *list);
    static bool typeAhead(QListWidget *list, const QString &typed, bool upwards);

    Ui::FontDialog *ui;
    QFont current;
};

} // namespace vq

#endif
