// The title library's record sort (the balanced sort tree under the order
// 0x1324) for 10,000 records beside std::stable_sort with the same
// comparison, with the ratio printed; and the first paint of a student
// table of 2,000 titles, as a share of a 16.7 ms frame.

#include "BenchTiming.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titles/CommonDocIndex.h"
#include "titles/CommonDocIndexTV.h"
#include "titles/ShowDocIndexSID.h"
#include "titles/ShowDocIndexSID1.h"
#include "titles/ShowDocIndexSID2.h"
#include "titles/ShowDocIndexSID4.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndexModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

const int benchSortRecords = 10000;
const int benchTableTitles = 2000;
const int benchRounds = 7;
const double benchFrameMs = 16.7;

// The empty first entry gives some records no subject. benchRecords picks an index with
// bounded(7), which yields 0 to 6, so that bound has to follow the number of entries here.
const char *const benchSubjects[] = {"", "Matematika", "Čeština", "Fyzika", "Zeměpis", "Dějepis", "Biologie"};

// Records as a library lists them: installed and offered titles, all
// grades, subjects (some empty) and names (some missing).
std::vector<std::unique_ptr<vq::StudentDocIndexData>> benchRecords(int count)
{
    // The fixed seed makes the records the same in each run, and the shorter list for the table
    // repeats the start of the list for the sort. An added or moved draw changes the records after
    // it, and times taken before and after such a change no longer compare.
    QRandomGenerator random(4711);
    std::vector<std::unique_ptr<vq::StudentDocIndexData>> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString folder = QStringLiteral("title%1").arg(i);
        // About one record in four gets -1, which the table part below shows as not downloaded.
        const int infoState = random.bounded(4) == 0 ? -1 : 0;
        // bounded(11) yields 0 to 10, so the grade runs from -1 to 9.
        const int grade = int(random.bounded(11)) - 1;
        const QString subject = QString::fromUtf8(benchSubjects[random.bounded(7)]);
        records.emplace_back(new vq::StudentDocIndexData(QDir(), folder, folder + QStringLiteral(".vq"), infoState, grade,
                                                         subject, folder + QStringLiteral("/x.zip"), QString()));
        // About one record in ten keeps the name its constructor left. The others draw from 3,000
        // numbers, so among 10,000 records many names repeat and the comparison has to go on to
        // ties.
        if (random.bounded(10) != 0)
            records.back()->name = QStringLiteral("Titul %1").arg(random.bounded(3000));
    }
    return records;
}

} // namespace

int main(int argc, char **argv)
{
    // This has to come before the QApplication, which loads its platform plugin as it is
    // constructed. A platform set in the environment by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    vq::loadPreferences();
    vq::MainWindow::instance();

    // --- the sort
    const auto records = benchRecords(benchSortRecords);
    QList<double> treeTimes;
    QList<double> stableTimes;
    bool same = true;
    for (int r = 0; r < benchRounds; ++r) {
        // A new window in each round takes the records in their generated order, so no round sorts
        // a list that an earlier one has already ordered. The window's list holds plain pointers;
        // the vector keeps ownership.
        vq::CommonDocIndex window(false, nullptr);
        for (const auto &record : records)
            window.records << record.get();
        QElapsedTimer timer;
        timer.start();
        window.sortRecords();
        treeTimes << timer.nsecsElapsed() / 1e9;

        // Filled after the first time is taken and before the timer starts again, so that building
        // the list counts for neither sort.
        std::vector<vq::CommonDocIndexData *> plain;
        for (const auto &record : records)
            plain.push_back(record.get());
        timer.start();
        std::stable_sort(plain.begin(), plain.end(), [](const vq::CommonDocIndexData *a, const vq::CommonDocIndexData *b) {
            return a->compare(b, 0x1324) < 0;
        });
        stableTimes << timer.nsecsElapsed() / 1e9;
        // Equal records may stand in another order; the sequence of keys is
        // the same.
        for (int i = 0; i < window.records.size(); ++i)
            if (window.records.at(i)->compare(plain.at(i), 0x1324) != 0)
                same = false;
        // The window goes out of scope holding no pointers to the records, which the vector owns
        // and the next round uses again.
        window.records.clear();
    }
    // Times of two sorts that order the keys differently would not compare, so the run ends here
    // with status 1 before printing a ratio.
    if (!same) {
        out << "the two sorts disagree\n";
        return 1;
    }
    const BenchTimes tree = benchOf(treeTimes);
    const BenchTimes stable = benchOf(stableTimes);
    out << "sortRecords of " << benchSortRecords << " records under 0x1324: program "
        << QString::number(tree.median * 1000, 'f', 2) << " ms (best " << QString::number(tree.best * 1000, 'f', 2)
        << "), std::stable_sort " << QString::number(stable.median * 1000, 'f', 2) << " ms (best "
        << QString::number(stable.best * 1000, 'f', 2) << "), ratio "
        << QString::number(tree.median / stable.median, 'f', 2) << "\n";

    // --- the first paint of a student table
    auto titles = benchRecords(benchTableTitles);
    // One pixmap serves for all the titles; QPixmap shares its data between copies, so the 2,000
    // records do not hold 2,000 images.
    QPixmap icon(60, 60);
    icon.fill(Qt::darkCyan);
    // The model, the delegates and the view below all get the address of this list, so it and the
    // records in titles have to outlive each round's widgets.
    QList<vq::CommonDocIndexData *> list;
    for (auto &record : titles) {
        record->icon = icon;
        record->setInfoText(QStringLiteral("Popis titulu, který se vejde na dva řádky buňky"));
        record->setStatusText(record->infoState == -1 ? QStringLiteral("Nestaženo") : QStringLiteral("Nainstalováno"));
        list << record.get();
    }
    QList<double> paintTimes;
    // The model, delegates and view are made anew in each round, so that each grab is the first
    // paint of its view and finds nothing kept by an earlier one.
    for (int r = 0; r < benchRounds; ++r) {
        // Declared before the view, as are the model and the delegates, and so destroyed after it.
        // The view holds the flag's address, and Qt's setModel and setItemDelegateForColumn take
        // no ownership.
        std::atomic<bool> closing{false};
        vq::StudentDocIndexModel model(&list);
        vq::ShowDocIndexSID iconDelegate(&list);
        vq::ShowDocIndexSID1 infoDelegate(&list);
        vq::ShowDocIndexSID2 statusDelegate(&list);
        vq::ShowDocIndexSID4 trashDelegate(&list);
        vq::CommonDocIndexTV view(&list, &closing);
        statusDelegate.setView(&view, nullptr);
        view.setModel(&model);
        view.setItemDelegateForColumn(0, &iconDelegate);
        view.setItemDelegateForColumn(1, &infoDelegate);
        view.setItemDelegateForColumn(4, &statusDelegate);
        view.setItemDelegateForColumn(6, &trashDelegate);
        const int widths[] = {70, 360, 50, 120, 140, 160, 40, 0};
        for (int c = 0; c < 8; ++c)
            view.setColumnWidth(c, widths[c]);
        // Even rows are 65 pixels high and odd ones 5, so a pair takes 70 and a height of 800 has
        // room for about eleven pairs. The heights can be set only once the view has its model.
        for (int row = 0; row < model.rowCount(); ++row)
            view.setRowHeight(row, row % 2 ? 5 : 65);
        view.resize(1000, 800);
        QElapsedTimer timer;
        timer.start();
        // The view is never shown; grab renders the viewport into a pixmap at once, so the whole
        // paint falls between the start of the timer and the next line. The set-up above is not
        // counted.
        const QPixmap shot = view.viewport()->grab();
        paintTimes << timer.nsecsElapsed() / 1e9;
        if (shot.isNull()) {
            out << "the table did not paint\n";
            return 1;
        }
    }
    const BenchTimes paint = benchOf(paintTimes);
    // The times are kept in seconds, hence the factor of 1000. A median of 0.00835 s prints as
    // 8.35 ms and as 50.0 % of the frame.
    out << "first paint of a student table of " << benchTableTitles << " titles: "
        << QString::number(paint.median * 1000, 'f', 2) << " ms (best " << QString::number(paint.best * 1000, 'f', 2)
        << "), " << QString::number(paint.median * 1000 / benchFrameMs * 100, 'f', 1) << " % of a "
        << QString::number(benchFrameMs, 'f', 1) << " ms frame\n";
    return 0;
}
