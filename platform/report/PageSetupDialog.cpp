/*
 * Edits a page setup: the constructor copies the given setup into a paper list, an orientation
 * list and six millimetre spin boxes. After the dialog is accepted, setup() reads the controls
 * back into a fresh PageSetup. Any PageSetup field without a control here therefore comes back
 * with its default, not with the value passed in.
 */
#include "platform/report/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

namespace report {

PageSetupDialog::PageSetupDialog(const PageSetup &setup, QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Configurar página"));
    auto *form = new QFormLayout(this);
    paper_ = new QComboBox(this);
    paper_->addItems(PageSetup::paperNames());
    // A name not in the list changes nothing, so the first paper stays selected.
    paper_->setCurrentText(setup.paper);
    form->addRow(QStringLiteral("Papel"), paper_);
    orientation_ = new QComboBox(this);
    orientation_->addItems({QStringLiteral("Vertical"), QStringLiteral("Horizontal")});
    // Index 0 is portrait and 1 landscape; setup() reads the same mapping.
    orientation_->setCurrentIndex(setup.landscape ? 1 : 0);
    form->addRow(QStringLiteral("Orientación"), orientation_);
    // The range is set before the value, so an out-of-range value is clamped: a custom width of
    // 6000 shows as 5000. Rows appear in call order.
    auto spin = [&](const QString &caption, double value, double low, double high) {
        auto *s = new QDoubleSpinBox(this);
        s->setRange(low, high);
        s->setDecimals(1);
        s->setSuffix(QStringLiteral(" mm"));
        s->setValue(value);
        form->addRow(caption, s);
        return s;
    };
    // The custom size is editable whatever paper is chosen, but sizeMm uses it only when the paper
    // name matches no standard size.
    width_ = spin(QStringLiteral("Ancho (personalizado)"), setup.customWidth, 10, 5000);
    height_ = spin(QStringLiteral("Alto (personalizado)"), setup.customHeight, 10, 5000);
    left_ = spin(QStringLiteral("Margen izquierdo"), setup.leftMargin, 0, 500);
    top_ = spin(QStringLiteral("Margen superior"), setup.topMargin, 0, 500);
    right_ = spin(QStringLiteral("Margen derecho"), setup.rightMargin, 0, 500);
    bottom_ = spin(QStringLiteral("Margen inferior"), setup.bottomMargin, 0, 500);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Builds a new setup from whatever the controls show, whether or not the dialog was accepted.
PageSetup PageSetupDialog::setup() const {
    PageSetup s;
    s.paper = paper_->currentText();
    s.landscape = orientation_->currentIndex() == 1;
    s.customWidth = width_->value();
    s.customHeight = height_->value();
    s.leftMargin = left_->value();
    s.topMargin = top_->value();
    s.rightMargin = right_->value();
    s.bottomMargin = bottom_->value();
    return s;
}

} // namespace report
