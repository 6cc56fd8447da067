#pragma once

#include "platform/report/ReportTemplate.h"

#include <QDialog>

class QComboBox;
class QSpinBox;
class QCheckBox;

namespace report {

// "Opciones de impresión": printer, copies, page range, tray and paper.
class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintOptionsDialog(const PrinterSettings &settings, QWidget *parent = nullptr);
    PrinterSettings settings() const;
    // The tray captions the dialog offers, in the order of PaperBin.
    static QStringList binCaptions();

private:
    PrinterSettings original_;
    QComboBox *printer_;
    QSpinBox *copies_;
    QSpinBox *from_;
    QSpinBox *to_;
    QComboBox *bin_;
    QComboBox *paper_;
    QCheckBox *duplex_;
};

} // namespace report
