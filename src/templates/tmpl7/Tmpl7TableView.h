#ifndef VQ_TMPL7TABLEVIEW_H
#define VQ_TMPL7TABLEVIEW_H

#include <QTableView>

namespace vq {

class Tmpl7Dialog;
class Tmpl7WizardPageImages;

// The pair table of the memory-card configurator and of the wizard's images
// page: a press first selects as usual and then goes to the host; a
// double-click on a card opens its editor instead of the table's own
// handling. The host is also the parent.
class Tmpl7TableView : public QTableView
{
public:
    explicit Tmpl7TableView(Tmpl7Dialog *host);
    explicit Tmpl7TableView(Tmpl7WizardPageImages *host);
    ~Tmpl7TableView() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Tmpl7Dialog *dialogHost = nullptr;
    Tmpl7WizardPageImages *wizardPageHost = nullptr;
};

} // namespace vq

#endif
