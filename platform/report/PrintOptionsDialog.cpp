/*
 * Edits a report's printer settings. The constructor fills lists and spin boxes from the given
 * settings, and settings() reads them back onto a copy of those settings, so fields without a
 * control keep their values. Empty item data stands for "use the default": the default printer and
 * the report's own paper.
 */
#include "platform/report/PrintOptionsDialog.h"

#include "platform/report/ReportPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace report {

// The dialog turns a list index straight into PaperBin and back, so this order must match the
// enumeration.
QStringList PrintOptionsDialog::binCaptions() {
    return {"Primera disponible",
            "Bandeja 1",
            "Bandeja 2",
            "Bandeja 3",
            "Alimentación Manual",
            "Sobre",
            "Sobre manual",
            "Selección Automática",
            "Tractor",
            "Formato pequeño",
            "Formato grande",
            "Gran capacidad",
            "Casete",
            "Última"};
}

PrintOptionsDialog::PrintOptionsDialog(const PrinterSettings &settings, QWidget *parent)
    : QDialog(parent), original_(settings) {
    setWindowTitle(QStringLiteral("Opciones de impresión"));
    auto *form = new QFormLayout(this);
    printer_ = new QComboBox(this);
    printer_->addItem(QStringLiteral("Predeterminada"), QString());
    for (const QString &name : ReportPrinter::printerNames())
        printer_->addItem(name, name);
    // A printer name that is not installed finds nothing (-1) and falls back to the default entry.
    const int current = printer_->findData(settings.printerName);
    printer_->setCurrentIndex(current < 0 ? 0 : current);
    form->addRow(QStringLiteral("Impresora"), printer_);
    copies_ = new QSpinBox(this);
    copies_->setRange(1, 999);
    copies_->setValue(settings.copies);
    form->addRow(QStringLiteral("Nº Copias"), copies_);
    from_ = new QSpinBox(this);
    from_->setRange(0, 100000);
    // 0 is each spin box's minimum and shows as "Primera" or "Última" rather than a number.
    from_->setSpecialValueText(QStringLiteral("Primera"));
    from_->setValue(settings.firstPage);
    form->addRow(QStringLiteral("Desde página"), from_);
    to_ = new QSpinBox(this);
    to_->setRange(0, 100000);
    to_->setSpecialValueText(QStringLiteral("Última"));
    to_->setValue(settings.lastPage);
    form->addRow(QStringLiteral("Hasta página"), to_);
    bin_ = new QComboBox(this);
    bin_->addItems(binCaptions());
    // The tray's enumeration value is used as its list index.
    bin_->setCurrentIndex(static_cast<int>(settings.bin));
    form->addRow(QStringLiteral("Bandeja"), bin_);
    paper_ = new QComboBox(this);
    paper_->addItem(QStringLiteral("El del listado"), QString());
    // "Custom" is left out because it names no size; the first entry's empty data keeps the
    // report's paper.
    for (const QString &name : PageSetup::paperNames())
        if (name != QLatin1String("Custom"))
            paper_->addItem(name, name);
    // An unknown paper name finds -1, which qMax turns into the first entry.
    paper_->setCurrentIndex(qMax(0, paper_->findData(settings.paperSize)));
    form->addRow(QStringLiteral("Papel"), paper_);
    duplex_ = new QCheckBox(QStringLiteral("Doble cara"), this);
    duplex_->setChecked(settings.duplex);
    form->addRow(QString(), duplex_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

PrinterSettings PrintOptionsDialog::settings() const {
    // Starts from the settings given to the constructor so fields this dialog doesn't show
    // survive.
    PrinterSettings s = original_;
    s.printerName = printer_->currentData().toString();
    s.copies = copies_->value();
    s.firstPage = from_->value();
    s.lastPage = to_->value();
    s.bin = static_cast<PaperBin>(bin_->currentIndex());
    s.paperSize = paper_->currentData().toString();
    s.duplex = duplex_->isChecked();
    return s;
}

} // namespace report
