/*
 * Form that shows the shared export settings and writes them back only when confirmed. The
 * constructor copies each value from ExportSettings::current() into a widget. accept copies the
 * widgets back and then closes, while Cancel leaves the settings untouched.
 */
#include "platform/report/ExportSettingsDialog.h"

#include "platform/report/ExportSettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>

namespace report {

ExportSettingsDialog::ExportSettingsDialog(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Opciones de Exportación"));
    const ExportSettings &s = ExportSettings::current();
    auto *form = new QFormLayout(this);
    // Sets the range before the value because a QSpinBox starts at 0 to 99; setting 150 dpi first
    // would clamp it to 99.
    auto spin = [&](const QString &caption, int value, int low, int high) {
        auto *b = new QSpinBox(this);
        b->setRange(low, high);
        b->setValue(value);
        form->addRow(caption, b);
        return b;
    };
    dpi_ = spin(QStringLiteral("Resolución de las imágenes (ppp)"), s.pictureDpi, 30, 1200);
    quality_ = spin(QStringLiteral("Calidad JPEG"), s.jpegQuality, 1, 100);
    pdf_ = spin(QStringLiteral("Resolución del PDF (ppp)"), s.pdfResolution, 72, 4800);
    column_ = new QDoubleSpinBox(this);
    column_->setRange(0.5, 10);
    column_->setSuffix(QStringLiteral(" mm"));
    column_->setValue(s.textColumnMm);
    form->addRow(QStringLiteral("Ancho de columna del texto"), column_);
    breaks_ = new QCheckBox(QStringLiteral("Salto de página en el texto"), this);
    breaks_->setChecked(s.textPageBreaks);
    // The empty label puts the check box alone in the field column.
    form->addRow(QString(), breaks_);
    numbers_ = new QCheckBox(QStringLiteral("Números como números en la hoja de cálculo"), this);
    numbers_->setChecked(s.spreadsheetNumbers);
    form->addRow(QString(), numbers_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Each widget was limited to its range in the constructor, so the values are not checked again
// here.
void ExportSettingsDialog::accept() {
    ExportSettings &s = ExportSettings::current();
    s.pictureDpi = dpi_->value();
    s.jpegQuality = quality_->value();
    s.pdfResolution = pdf_->value();
    s.textColumnMm = column_->value();
    s.textPageBreaks = breaks_->isChecked();
    s.spreadsheetNumbers = numbers_->isChecked();
    // The dialog closes as Accepted only after every value has been stored.
    QDialog::accept();
}

} // namespace report
