#ifndef VQ_CODEEDIT_H
#define VQ_CODEEDIT_H

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace vq {

class SceneIdDropper;

// The code editor window: the script of an item (target 1) or its source
// (target 0), the script of a group, or text the caller reads back (id -1).
// kind 0 JavaScript, 1 CSS styles, 2 markup, other plain text.
class CodeEdit : public QWidget
{
    Q_OBJECT

public:
    CodeEdit(QWidget *parent, const QString &script, int mode, int id, bool home, int kind,
             bool group);
    ~CodeEdit() override;

    QString text() const;
    // The text as it is stored: scripts and styles line by line with their
    // white space simplified, other kinds as typed.
    QString code() const;
    int editedId() const { return id; }
    int mode() const { return editMode; }
    bool isGroupScript() const { return group; }
    bool isSaved() const { return saved; }
    // Marks the editor of a script item inserted for it: cancelled before
    // its first save, the item is deleted again; saved, the editor stays
    // with the item and is deleted with it.
    void setNewItem(bool on) { newItem = on; }
    bool isNewItem() const { return newItem; }

    // Each line trimmed, inner white space runs made one blank; lines joined
    // with "\n".
    static QString simplifyLines(const QString &text);
    // Each line indented by four blanks per open "{" before it.
    static QString indentByBraces(const QString &text);

    QPushButton *butSave = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
    QToolBar *toolBar = nullptr;
    // Takes the id of an item from the page view ("Vložit ID").
    SceneIdDropper *idDropper = nullptr;

public slots:
    void on_butSave_clicked();
    void on_butOK_clicked();
    void reject();
    // Puts a picked item id into the script at the cursor.
    void slot_idPicked(const QString &id);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPlainTextEdit *editor = nullptr;
    int editMode;
    int id;
    bool home;
    int kind;
    bool group;
    bool saved = false;
    bool newItem = false;
    bool closing = false;
};

} // namespace vq

#endif
