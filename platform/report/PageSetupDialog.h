#pragma once

#include "platform/report/ReportTemplate.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;

namespace report {

// "Configurar página": paper, orientation and margins of a template.
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(const PageSetup &setup, QWidget *parent = nullptr);
    PageSetup setup() const;

private:
    QComboBox *paper_;
    QComboBox *orientation_;
    QDoubleSpinBox *width_, *height_, *left_, *top_, *right_, *bottom_;
};

} // namespace report
