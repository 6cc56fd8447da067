#pragma once

#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportTemplate.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QToolBar;

namespace report {

// The modal report designer: the template's bands and controls on a canvas (drag to
// move, drag the corner to resize), a property editor offering the available datasets'
// fields, undo, page setup and preview. "Guardar" hands the design back to the caller.
class ReportDesignerWindow : public QDialog {
    Q_OBJECT
public:
    ReportDesignerWindow(ReportTemplate report, QList<ReportDataSource *> dataSets,
                         QWidget *parent = nullptr);
    ~ReportDesignerWindow() override;

    const ReportTemplate &reportTemplate() const { return report_; }
    bool saved() const { return saved_; }
    // Selection: a band alone (control -1) or one of its controls.
    int selectedBand() const { return band_; }
    int selectedControl() const { return control_; }
    void select(int band, int control = -1);

    // The editing steps behind the tool bar, each one undoable.
    int addBand(BandKind kind);
    int addControl(ControlKind kind, int band = -1); // -1: the selected band, else the detail band
    void removeSelection();
    void setControlGeometry(int band, int control, const QRectF &mm);
    void changeControl(const std::function<void(ReportControl &)> &change);
    void changeBand(const std::function<void(ReportBand &)> &change);
    void setPageSetup(const PageSetup &setup);
    bool canUndo() const { return !undo_.empty(); }
    void undo();
    void redo();

    // Marks the design as saved (the caller takes reportTemplate()).
    void save();
    void saveToFile(const QString &fileName);
    void loadFromFile(const QString &fileName);
    void preview();

    std::function<void(const QString &)> showError; // a message box by default
    std::function<void()> helpRequested;            // the program's help for the designer

    static QString bandCaption(BandKind kind);
    static QString controlCaption(ControlKind kind);

private:
    void guarded(const std::function<void()> &body);
    void remember();
    void rebuild();
    void buildToolbar(QToolBar *bar);
    void buildProperties();
    void loadProperties();
    QStringList fieldsOf(const QString &dataSet) const;

    ReportTemplate report_;
    QList<ReportDataSource *> dataSets_;
    std::vector<ReportTemplate> undo_;
    std::vector<ReportTemplate> redo_;
    bool saved_ = false;
    int band_ = -1;
    int control_ = -1;
    bool loading_ = false;

    QGraphicsScene *scene_;
    QGraphicsView *view_;
    QFormLayout *form_;
    QLabel *kind_;
    QLineEdit *text_;
    QComboBox *dataSet_;
    QComboBox *field_;
    QDoubleSpinBox *x_, *y_, *w_, *h_, *fontSize_, *bandHeight_;
    QCheckBox *bold_, *wrap_, *stretch_, *bandStretch_;
    QComboBox *align_;
    QComboBox *system_;
    QComboBox *groupField_;
};

} // namespace report
