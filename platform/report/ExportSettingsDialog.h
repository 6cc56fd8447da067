#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

namespace report {

// "Opciones de Exportación": the export filters' settings form.
class ExportSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportSettingsDialog(QWidget *parent = nullptr);
    void accept() override; // stores the values in ExportSettings::current()

private:
    QSpinBox *dpi_, *quality_, *pdf_;
    QDoubleSpinBox *column_;
    QCheckBox *breaks_, *numbers_;
};

} // namespace report
