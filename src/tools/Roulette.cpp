/*
 * Draws a random field and turns a wheel to it in a small window. A throw settles the result
 * first: on_butThrow_clicked stores the drawn field in current and the turn leading to it in
 * totalAngle, and tic then only plays the movement by the clock. When the time is up, rebuildWheel
 * makes a new, highlighted wheel from fields and current, standing at rotation 0. The buttons stay
 * disabled while a spin runs, so fields cannot change under it.
 */
#include "tools/Roulette.h"

#include "app/Prompts.h"
#include "tools/RoulettePtr.h"
#include "tools/RouletteRot.h"
#include "tools/RouletteSettings.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace vq {

namespace {

// The window's own texts are those of its form.
QString rouletteFormText(const char *text)
{
    return QCoreApplication::translate("Roulette", text);
}

} // namespace

int Roulette::spinDuration = 3000;
int Roulette::spinSpeed = 180;

Roulette::Roulette(int fieldCount, QWidget *parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint), scene(new QGraphicsScene)
{
    setObjectName(QStringLiteral("Roulette"));
    resize(190, 240);
    setWindowTitle(rouletteFormText("Losování a hrací kostka"));
    // Closing deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    graphicsView = new QGraphicsView(this);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setRenderHint(QPainter::Antialiasing);
    verticalLayout->addWidget(graphicsView);
    auto *horizontalLayout = new QHBoxLayout;
    butSettings = new QPushButton(rouletteFormText("Nastavit"), this);
    butSettings->setObjectName(QStringLiteral("butSettings"));
    butThrow = new QPushButton(rouletteFormText("Start"), this);
    butThrow->setObjectName(QStringLiteral("butThrow"));
    QFont bold = butThrow->font();
    bold.setWeight(75);
    butThrow->setFont(bold);
    horizontalLayout->addWidget(butSettings);
    horizontalLayout->addStretch();
    horizontalLayout->addWidget(butThrow);
    verticalLayout->addLayout(horizontalLayout);
    connect(butSettings, &QPushButton::clicked, this, &Roulette::on_butSettings_clicked);
    connect(butThrow, &QPushButton::clicked, this, &Roulette::on_butThrow_clicked);
    if (prompts::isTouchInterface()) {
        auto *close = new QPushButton(tr("Zavřít"), this);
        close->setObjectName(QStringLiteral("butClose"));
        verticalLayout->insertWidget(0, close);
        connect(close, &QPushButton::clicked, this, &Roulette::on_butClose_clicked);
    }
    // A count below 2 becomes 6 and one above 99 becomes 99: 1 gives 6, 150 gives 99.
    fields = fieldCount < 2 ? 6 : qMin(fieldCount, 99);
    graphicsView->setScene(scene);
    current = 1;
    rebuildWheel(false);
    butThrow->setFocus();
}

Roulette::~Roulette()
{
    // The view goes with the window's children; its scene is the window's own.
    graphicsView->setScene(nullptr);
    delete scene;
}

bool Roulette::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void Roulette::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitWheel();
}

void Roulette::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The fit made in the constructor was for a view not yet laid out, so it is repeated here.
    fitWheel();
}

void Roulette::fitWheel()
{
    if (!fitRect.isEmpty())
        graphicsView->fitInView(fitRect, Qt::KeepAspectRatio);
}

void Roulette::rebuildWheel(bool highlight)
{
    highlighted = highlight;
    // Clearing the scene deletes its items, the old wheel among them, so the pointer is dropped
    // first.
    wheel = nullptr;
    scene->clear();
    wheel = new RouletteRot(fields, current, highlight);
    const int w = qRound(wheel->boundingRect().width());
    const int top = qRound(wheel->y());
    const int s = qRound(5.0 * w / 200);
    scene->addItem(new RoulettePtr(RoulettePtr::svgDocument(w, s)));
    // arg() fills the lowest number first, so %3 is s and %7 the last value. With w = 200 the
    // corners are 80,-5, then 100,top-3, then 120,-5.
    const QString triangle =
        QStringLiteral("<polygon points=\"%4,-%3 %6,%5 %7,-%3\" stroke=\"black\" stroke-width=\"1\" fill=\"black\"/>")
            .arg(QString::number(s), QString::number(80.0 * w / 200), QString::number(top - w * 3.0 / 200),
                 QString::number(0.5 * w), QString::number(120.0 * w / 200));
    auto *pointer = new RoulettePtr(RoulettePtr::svgDocument(w, top, triangle));
    pointer->setPos(0, s);
    scene->addItem(pointer);
    scene->addItem(wheel);
    // The scene's area grows to the wheel turned by 45 degrees, so a turning
    // wheel never leaves the view.
    wheel->setRotation(45);
    graphicsView->fitInView(scene->itemsBoundingRect(), Qt::KeepAspectRatio);
    wheel->setRotation(0);
    fitRect = scene->itemsBoundingRect();
    graphicsView->fitInView(fitRect, Qt::KeepAspectRatio);
}

int Roulette::drawField(int fieldCount)
{
    // bounded(n) yields 0 to n-1, hence the added 1: six fields give 1 to 6.
    return int(QRandomGenerator::global()->bounded(quint32(qMax(1, fieldCount)))) + 1;
}

// Returns base plus the whole turns that bring it nearest to the angle wanted from duration and
// speed; 3000 and 180 want 540 degrees. If 300 are wanted and base is 60, no whole turn leaves 240
// missing, so one is added: 420. Only full turns are changed, so the wheel still stops on the
// drawn field.
double Roulette::spinTurn(double base)
{
    const double want = double(spinDuration) * spinSpeed / 1000.0;
    double turns = std::trunc(want / 360.0);
    const double angle = turns * 360.0 + base;
    if (angle - want > 180.0)
        turns -= 1;
    else if (want - angle > 180.0)
        turns += 1;
    return turns * 360.0 + base;
}

void Roulette::on_butThrow_clicked()
{
    if (spinning)
        return;
    clock.start();
    // Must come before current changes: the plain wheel has to show the old field from which the
    // turn is counted.
    if (highlighted)
        rebuildWheel(false);
    const int drawn = drawField(fields);
    // With 6 fields, going from 2 to 5 gives -3, wrapped to 3 steps or 180 degrees. Drawing the
    // same field again gives 0 steps, so only whole turns are made.
    int steps = current - drawn;
    if (steps < 0)
        steps += fields;
    current = drawn;
    totalAngle = spinTurn(steps * 360.0 / fields);
    spinning = true;
    butSettings->setEnabled(false);
    butThrow->setEnabled(false);
    QTimer::singleShot(qMin(spinDuration, 40), this, &Roulette::tic);
}

void Roulette::tic()
{
    // Time is read from the clock, not counted in ticks, so late timer calls skip positions but do
    // not slow the spin. Past this check spinDuration is above zero, which the division below
    // relies on.
    const qint64 remaining = spinDuration - clock.elapsed();
    if (remaining <= 0) {
        rebuildWheel(true);
        spinning = false;
        butSettings->setEnabled(true);
        butThrow->setEnabled(true);
        return;
    }
    // The wheel slows down towards the end: at half the time left is 0.5 and 0.75 of the angle is
    // already done.
    const double left = double(remaining) / spinDuration;
    if (wheel)
        wheel->setRotation((1 - left * left) * totalAngle);
    QTimer::singleShot(int(qMin<qint64>(remaining, 40)), this, &Roulette::tic);
}

void Roulette::on_butSettings_clicked()
{
    int n = fields;
    {
        RouletteSettings dialog(&n, this);
        prompts::runDialog(&dialog);
    }
    // The count stays a number of fields whatever the field held.
    n = qBound(2, n, 99);
    if (n != fields) {
        // The old current may lie beyond a smaller count, so the new wheel starts again at field
        // 1.
        fields = n;
        current = 1;
        rebuildWheel(false);
    }
}

void Roulette::on_butClose_clicked()
{
    accept();
}

} // namespace vq

#include "moc_Roulette.cpp"
