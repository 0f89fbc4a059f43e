#ifndef VQ_GAMEHEADERWIDGET_H
#define VQ_GAMEHEADERWIDGET_H

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QXmlStreamReader;

namespace vq {

class GameItem;

// The strip above a native game: the header line and the task line, each
// with a sound button in front of it that plays a recorded reading. It
// shows what the "header-widget" element of the game's configuration file
// fills and nothing else.
class GameHeaderWidget : public QWidget
{
    Q_OBJECT

public:
    GameHeaderWidget(GameItem *item, QWidget *parent);
    ~GameHeaderWidget() override;

    void setBackgroundColor(const QColor &color);
    // Reads a "header-widget" element (the reader on its start tag; any
    // other element is left alone) and ends on its end tag.
    void readXml(QXmlStreamReader &reader);
    void readHeaderAndTodo(QXmlStreamReader &reader);

    QLabel *headerLabel() const { return labelHeader; }
    QLabel *todoLabel() const { return labelTodo; }
    QPushButton *headerSoundButton() const { return buttonHeader; }
    QPushButton *todoSoundButton() const { return buttonTodo; }
    QString headerSound() const { return soundHeader; }
    QColor backgroundColor() const { return bgColor; }
    // The height of the space under the rows; -1 before any margin was read.
    int bottomMargin() const;

public slots:
    void slot_headerSound_clicked();
    void slot_todoSound_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void readRow(QXmlStreamReader &reader, bool isHeader);

    GameItem *item = nullptr;
    QLabel *labelHeader = nullptr;
    QLabel *labelTodo = nullptr;
    QPushButton *buttonHeader = nullptr;
    QPushButton *buttonTodo = nullptr;
    QColor bgColor;
    QString soundHeader;
    QString soundTodo;
    QSpacerItem *bottomSpacer = nullptr;
    QVBoxLayout *column = nullptr;
};

} // namespace vq

#endif
