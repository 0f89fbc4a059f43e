#include "games/game4/Game4ItemPanel.h"

#include <QIcon>
#include <QImage>
#include <QPushButton>

namespace vq {

namespace {

const char game4PlayIcon[] = ":/panel/resources/images/play2.png";
const char game4PauseIcon[] = ":/panel/resources/images/pause.png";
const char game4StopIcon[] = ":/panel/resources/images/stoprec.png";

const QColor game4ChosenColor(QStringLiteral("#FF55FF00"));

} // namespace

Game4ItemPanel::Game4ItemPanel(QWidget *owner)
    : QWidget(owner)
    , color(QStringLiteral("#FFAAAAAA"))
    , buttonStyle(QStringLiteral("background: #00000000; border: 0;"))
{
    auto iconButton = [this](const char *path) {
        auto *b = new QPushButton(this);
        b->setFlat(true);
        b->setIcon(QIcon(tintedPixmap(QString::fromLatin1(path), color)));
        b->setStyleSheet(buttonStyle);
        return b;
    };
    btnPlay = iconButton(game4PlayIcon);
    btnPause = iconButton(game4PauseIcon);
    btnStop = iconButton(game4StopIcon);
    for (int n = 0; n < 6; ++n) {
        btnSpd[n] = new QPushButton(QString::number(n), this);
        btnSpd[n]->setFlat(true);
        btnSpd[n]->setStyleSheet(digitStyle(color));
    }
    connect(btnPlay, &QPushButton::clicked, this, &Game4ItemPanel::on_btnPlay_clicked);
    connect(btnPause, &QPushButton::clicked, this, &Game4ItemPanel::on_btnPause_clicked);
    connect(btnStop, &QPushButton::clicked, this, &Game4ItemPanel::on_btnStop_clicked);
    connect(btnSpd[0], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd0_clicked);
    connect(btnSpd[1], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd1_clicked);
    connect(btnSpd[2], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd2_clicked);
    connect(btnSpd[3], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd3_clicked);
    connect(btnSpd[4], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd4_clicked);
    connect(btnSpd[5], &QPushButton::clicked, this, &Game4ItemPanel::on_btnSpd5_clicked);
}

QPushButton *Game4ItemPanel::speedButton(int n) const
{
    return n >= 0 && n < 6 ? btnSpd[n] : nullptr;
}

QString Game4ItemPanel::digitStyle(const QColor &c) const
{
    return buttonStyle + QStringLiteral(" color:") + c.name(QColor::HexRgb);
}

void Game4ItemPanel::setButtonSize(int h)
{
    speedFont.setPixelSize(qMax(1, int(h * 0.7)));
    setFixedSize(9 * h, h);
    QPushButton *icons[] = {btnPlay, btnPause, btnStop};
    for (int i = 0; i < 3; ++i) {
        icons[i]->setFixedSize(h, h);
        icons[i]->setIconSize(QSize(h, h));
        icons[i]->move(i * h, 0);
    }
    for (int n = 0; n < 6; ++n) {
        btnSpd[n]->setFixedSize(h, h);
        btnSpd[n]->setFont(speedFont);
        btnSpd[n]->move((3 + n) * h, 0);
    }
}

void Game4ItemPanel::setFontFamily(const QString &family)
{
    speedFont.setFamily(family);
    for (QPushButton *b : btnSpd)
        b->setFont(speedFont);
}

void Game4ItemPanel::setSelectedSpeed(int n)
{
    if (n < 0 || n > 5)
        return;
    for (int i = 0; i < 6; ++i)
        btnSpd[i]->setStyleSheet(i == n ? buttonStyle + QStringLiteral(" color: #FF55FF00") : digitStyle(color));
}

void Game4ItemPanel::setPaused(bool p)
{
    btnPause->setIcon(QIcon(tintedPixmap(QString::fromLatin1(game4PauseIcon), p ? game4ChosenColor : color)));
}

QPixmap Game4ItemPanel::tintedPixmap(const QString &path, const QColor &c)
{
    QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QColor bits = c;
    bits.setAlpha(0);
    const QRgb mask = bits.rgba();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= mask;
    }
    return QPixmap::fromImage(image);
}

void Game4ItemPanel::on_btnPlay_clicked() { emit playPressed(); }
void Game4ItemPanel::on_btnPause_clicked() { emit pausePressed(); }
void Game4ItemPanel::on_btnStop_clicked() { emit stopPressed(); }
void Game4ItemPanel::on_btnSpd0_clicked() { speedClicked(0); }
void Game4ItemPanel::on_btnSpd1_clicked() { speedClicked(1); }
void Game4ItemPanel::on_btnSpd2_clicked() { speedClicked(2); }
void Game4ItemPanel::on_btnSpd3_clicked() { speedClicked(3); }
void Game4ItemPanel::on_btnSpd4_clicked() { speedClicked(4); }
void Game4ItemPanel::on_btnSpd5_clicked() { speedClicked(5); }

void Game4ItemPanel::speedClicked(int n)
{
    setSelectedSpeed(n);
    emit speedPressed(n);
}

} // namespace vq

#include "moc_Game4ItemPanel.cpp"
