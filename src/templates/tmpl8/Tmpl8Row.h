#ifndef VQ_TMPL8ROW_H
#define VQ_TMPL8ROW_H

#include <QColor>
#include <QDir>
#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QXmlStreamReader;

namespace vq {

class FileSelectWithVal;

// "#rrggbb" for an opaque colour, else "#PPrrggbb" with PP the opacity in
// percent (two decimal digits).
QString tmpl8OpacityColor(const QColor &color);
// The reverse for a colour value of the configuration file: nine characters
// carry the opacity; other values are colour names.
QColor tmpl8ColorFromOpacityForm(const QString &value);
// The container element (number counted from 1) and the item element of
// the configuration file; every value written escaped.
QString tmpl8ContainerElement(int number, const QRect &box, const QString &image, const QString &show,
                              const QFont &font, const QString &color, const QString &text);
QString tmpl8ItemElement(const QString &type, const QRect &box, const QString &image, const QString &okSound,
                         const QString &errSound, const QFont &font, const QString &color, const QString &text);
// The full path of a picture that the configuration names relative to the
// exercise folder, when it lies inside the exercise's title; empty otherwise.
QString tmpl8PicturePath(const QDir &exerciseDir, const QString &name);
// The folder of the title an exercise folder belongs to.
QString tmpl8TitleFolder(const QDir &exerciseDir);
// How a container (numbered from 1) is offered to the items: by the text the
// teacher gave it, by its number while it has none.
QString tmpl8ContainerChoice(int number, const QString &text);

// One container or item of a template-8 exercise with the widgets in its
// table cells (which the table owns). A container row has no container combo.
class Tmpl8Row : private QObject
{
    Q_OBJECT
    friend class Tmpl8Model;

public:
    // The font family of new template-8 rows and of the header and task.
    static const QString defaultFontFamily;
    Tmpl8Row(const QDir &dir, QPushButton *optionButton, QPushButton *colorButton, FileSelectWithVal *imageCell,
             QLineEdit *textEdit, QPushButton *fontButton, QComboBox *containerCombo, int containerCount,
             QXmlStreamReader *reader, int rowIndex);
    ~Tmpl8Row() override;

    bool isContainer() const { return containerCombo == nullptr; }
    // An item that the pupil puts into one of the containers (not "Není").
    bool belongsToContainer() const;
    void setColor(const QColor &value);
    QColor color() const { return colour; }
    QString imageFile() const;
    void setImageFile(bool readOnly, const QString &name);
    void swapWith(Tmpl8Row *other);
    void initContainerChoices();
    void setContainerCount(int n);
    // Names the container entries by the containers' texts, in table order.
    void nameContainerChoices(const QStringList &texts);

    // The container element (number counted from 1) and the item element
    // of the configuration file.
    QString containerXml(int number, bool showOn) const;
    QString itemXml() const;

    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    QFont font;
    QDir dir;
    QPushButton *optionButton = nullptr;
    QString okSound;
    QString errSound;
    QPushButton *colorButton = nullptr;
    FileSelectWithVal *imageCell = nullptr;
    QLineEdit *textEdit = nullptr;
    QComboBox *containerCombo = nullptr;

public slots:
    void slot_selSnd();
    void slot_selCol();
    void slot_selFont();

private:
    void readElement(QXmlStreamReader *reader);
    QColor colour;
};

} // namespace vq

#endif
