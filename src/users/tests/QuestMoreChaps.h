#ifndef VQ_QUESTMORECHAPS_H
#define VQ_QUESTMORECHAPS_H

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class QuestMoreChaps;
}

namespace vq {

// "Výběr kapitoly": under which of the given chapters a test whose questions
// come from several chapters is published; the empty entry, current at
// start, stands for none.
class QuestMoreChaps : public QDialog
{
    Q_OBJECT

public:
    explicit QuestMoreChaps(const QStringList &chapters, QWidget *parent = nullptr);
    ~QuestMoreChaps() override;

    QString chapter() const;

private:
    std::unique_ptr<Ui::QuestMoreChaps> ui;
};

} // namespace vq

#endif
