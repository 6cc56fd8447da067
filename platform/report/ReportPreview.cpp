/*
 * Runs the preview window around one PreparedReport. The constructor builds the toolbar, whose
 * actions are kept in actions_ by their Button value, and a scroll area holding the PageView.
 * setReport stores the pages and their printer settings and unlocks printing. Every change of page
 * or zoom ends in refresh, which redraws the current page and updates the status and button
 * states. The Fit and Width zoom modes are recomputed from the viewport in applyZoomMode, and
 * again on each resize once a report is set. Each command that can fail runs inside guarded, and
 * PreviewHooks let the program veto printing, replace saving, send mail and show errors.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/ExportFilters.h"
#include "platform/report/PageFile.h"
#include "platform/report/PageView.h"
#include "platform/report/PrintOptionsDialog.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPrinter.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace report {
namespace {

const char *const defaultCaption = "Previsualización de la impresión";

// The native page file filter is the first entry of the save dialog and the only filter of the
// load dialog.
QString nativeFilter() {
    return QStringLiteral("Fichero QuickReport(*.QRP)");
}

} // namespace

ReportPreview::ReportPreview(QWidget *parent) : QWidget(parent, Qt::Window) {
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Closing only hides the window, so the object and its report stay alive and the window can be
    // shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QString::fromUtf8(defaultCaption));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QHBoxLayout;
    toolbar_ = new QToolBar(this);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addButton(Button::ZoomFit, "Zoom para encuadre", QStyle::SP_TitleBarNormalButton,
              &ReportPreview::zoomToFit);
    addButton(Button::Zoom100, "Zoom al 100%", QStyle::SP_FileDialogDetailedView, &ReportPreview::zoomTo100);
    addButton(Button::ZoomWidth, "Zoom a pantalla Completa", QStyle::SP_TitleBarMaxButton,
              &ReportPreview::zoomToWidth);
    toolbar_->addSeparator();
    addButton(Button::First, "Primera página", QStyle::SP_MediaSkipBackward, &ReportPreview::firstPage);
    addButton(Button::Prior, "Página anterior", QStyle::SP_MediaSeekBackward, &ReportPreview::priorPage);
    addButton(Button::Next, "Página siguiente", QStyle::SP_MediaSeekForward, &ReportPreview::nextPage);
    addButton(Button::Last, "Ultima página", QStyle::SP_MediaSkipForward, &ReportPreview::lastPage);
    toolbar_->addSeparator();
    addButton(Button::PrintOptions, "Opciones de impresión", QStyle::SP_FileDialogInfoView,
              &ReportPreview::printOptions);
    addButton(Button::Print, "Imprimir", QStyle::SP_DialogApplyButton, &ReportPreview::print);
    toolbar_->addSeparator();
    addButton(Button::Save, "Guardar", QStyle::SP_DialogSaveButton, &ReportPreview::save);
    addButton(Button::Load, "Cargar", QStyle::SP_DialogOpenButton, &ReportPreview::load);
    addButton(Button::SendMail, "Enviar por e-mail", QStyle::SP_ArrowForward, &ReportPreview::sendMail);
    for (Button b : {Button::ZoomFit, Button::Zoom100, Button::ZoomWidth})
        action(b)->setCheckable(true);
    // There is nothing to print until setReport provides pages, and setReport enables both of
    // these actions.
    action(Button::PrintOptions)->setEnabled(false);
    action(Button::Print)->setEnabled(false);
    bar->addWidget(toolbar_, 1);
    status_ = new QLabel(this);
    bar->addWidget(status_);
    close_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    bar->addWidget(close_);
    layout->addLayout(bar);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    // The scroll bars step by wheelStep pixels, and eventFilter scrolls by whole multiples of this
    // step.
    scroll_->verticalScrollBar()->setSingleStep(wheelStep);
    scroll_->horizontalScrollBar()->setSingleStep(wheelStep);
    // Wheel events on the viewport go to eventFilter first, which scrolls vertically only.
    scroll_->viewport()->installEventFilter(this);
    layout->addWidget(scroll_, 1);

    showTimer_ = new QTimer(this);
    showTimer_->setObjectName(QStringLiteral("TimerShow"));
    showTimer_->setSingleShot(true);
    connect(showTimer_, &QTimer::timeout, this, [this] {
        action(Button::ZoomFit)->setChecked(true);
        zoomToFit();
    });
    resize(900, 700);
    // Sets the label, the paging buttons and the zoom checks before any report has been given.
    refresh();
}

ReportPreview::~ReportPreview() {
    // The viewport is a child that is deleted later with the other children, so the filter is
    // removed here to keep it from calling eventFilter while this object is being destroyed.
    scroll_->viewport()->removeEventFilter(this);
}

QAction *ReportPreview::addButton(Button button, const QString &hint, QStyle::StandardPixmap icon,
                                  void (ReportPreview::*slot)()) {
    QAction *a = toolbar_->addAction(style()->standardIcon(icon), hint);
    a->setToolTip(hint);
    a->setObjectName(hint);
    connect(a, &QAction::triggered, this, slot);
    // Grows the list so the Button value can be used as the index; entries for buttons not yet
    // added stay null.
    if (actions_.size() <= static_cast<int>(button))
        actions_.resize(static_cast<int>(button) + 1);
    actions_[static_cast<int>(button)] = a;
    return a;
}

QAction *ReportPreview::action(Button button) const {
    // value() gives nullptr for a button that was never added instead of reading past the end.
    return actions_.value(static_cast<int>(button));
}

// Runs a command and turns any std::exception, ReportError included, into a message instead of
// letting it leave the slot: the showError hook shows it when set, otherwise a warning box does.
void ReportPreview::guarded(const std::function<void()> &body) {
    try {
        body();
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        if (hooks_.showError)
            hooks_.showError(message);
        else
            QMessageBox::warning(this, QStringLiteral("Aviso"), message);
    }
}

void ReportPreview::setReport(PreparedReport report) {
    report_ = std::move(report);
    // printer_ is the copy that printOptions edits and print uses, so dialog changes never alter
    // report_.printer.
    printer_ = report_.printer;
    setWindowTitle(report_.title.isEmpty() ? QString::fromUtf8(defaultCaption) : report_.title);
    page_ = 0;
    // Once complete_ is set, resizeEvent recomputes the zoom on each resize.
    complete_ = true;
    action(Button::PrintOptions)->setEnabled(true);
    action(Button::Print)->setEnabled(true);
    applyZoomMode();
    // The hook is posted through the event queue, so pagesReady runs after setReport returns and
    // after pending events such as showing the window; errors from it go through guarded.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hooks_.pagesReady)
                guarded(hooks_.pagesReady);
        },
        Qt::QueuedConnection);
}

void ReportPreview::setCurrentPage(int page) {
    // Clamps to the valid pages: with 5 pages, 7 becomes 4 and -1 becomes 0. With no pages, qMax
    // keeps the upper bound at 0, so page_ becomes 0.
    page_ = qBound(0, page, qMax(0, report_.pageCount() - 1));
    refresh();
}

void ReportPreview::refresh() {
    // Screen resolution scaled by the zoom: at 96 dpi and zoom 0.5 the page is drawn at 48 dpi.
    const double dpi = logicalDpiX() * zoom_;
    view_->showPage(&report_, page_, dpi);
    // page_ is 0-based, so page_ 2 of 5 pages shows as "3 de 5"; with no pages the label is empty.
    status_->setText(report_.pageCount() == 0
                         ? QString()
                         : QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(report_.pageCount()));
    action(Button::First)->setEnabled(page_ > 0);
    action(Button::Prior)->setEnabled(page_ > 0);
    action(Button::Next)->setEnabled(page_ + 1 < report_.pageCount());
    action(Button::Last)->setEnabled(page_ + 1 < report_.pageCount());
    action(Button::ZoomFit)->setChecked(mode_ == ZoomMode::Fit);
    action(Button::ZoomWidth)->setChecked(mode_ == ZoomMode::Width);
    // Zoom 100% is checked only for a fixed zoom of exactly 1.0, not when Fit or Width happens to
    // reach it.
    action(Button::Zoom100)->setChecked(mode_ == ZoomMode::Fixed && qFuzzyCompare(zoom_, 1.0));
}

void ReportPreview::applyZoomMode() {
    // Converts millimetres to pixels at 100 %: an A4 page of 210 x 297 mm at 96 dpi is about 794 x
    // 1123 px.
    const QSizeF page = report_.pageSizeMm / 25.4 * logicalDpiX(); // pixels at 100 %
    // Leaves a 24-pixel margin around the page inside the viewport.
    const QSize room = scroll_->viewport()->size() - QSize(24, 24);
    // Fit takes the smaller ratio so the whole page shows: with room for 876 x 576 and that A4
    // page, min(1.10, 0.51) gives 0.51. Width uses only the width ratio, here 1.10. A zero page
    // width skips both branches and keeps the current zoom, as the Fixed mode does.
    if (mode_ == ZoomMode::Fit && page.width() > 0)
        zoom_ = qMin(room.width() / page.width(), room.height() / page.height());
    else if (mode_ == ZoomMode::Width && page.width() > 0)
        zoom_ = room.width() / page.width();
    // Bounds the zoom to 5 % .. 800 % so a tiny or huge viewport cannot give an unusable scale.
    zoom_ = qBound(0.05, zoom_, 8.0);
    refresh();
}

void ReportPreview::zoomToFit() {
    mode_ = ZoomMode::Fit;
    applyZoomMode();
}

void ReportPreview::zoomTo100() {
    mode_ = ZoomMode::Fixed;
    zoom_ = 1.0;
    refresh();
}

void ReportPreview::zoomToWidth() {
    mode_ = ZoomMode::Width;
    applyZoomMode();
}

void ReportPreview::firstPage() {
    setCurrentPage(0);
}
void ReportPreview::priorPage() {
    setCurrentPage(page_ - 1);
}
void ReportPreview::nextPage() {
    setCurrentPage(page_ + 1);
}
void ReportPreview::lastPage() {
    setCurrentPage(report_.pageCount() - 1);
}

void ReportPreview::zoomToFitLater(int msec) {
    // Starting a running single-shot timer restarts it, so calls close together produce a single
    // fit after the last one.
    showTimer_->start(msec);
}

void ReportPreview::printOptions() {
    guarded([&] {
        // The dialog edits its own settings, and printer_ changes only when the dialog is
        // accepted.
        PrintOptionsDialog dialog(printer_, this);
        if (dialog.exec() == QDialog::Accepted)
            printer_ = dialog.settings();
    });
}

void ReportPreview::print() {
    guarded([&] {
        // A beforePrint hook that returns false cancels printing without any message from here.
        if (hooks_.beforePrint && !hooks_.beforePrint())
            return;
        ReportPrinter::print(report_, printer_);
    });
}

QString ReportPreview::saveAs(const QString &fileName, int filterIndex) {
    // A negative index means the native page file, and the given name is returned as the name
    // written.
    if (filterIndex < 0) {
        PageFile::save(report_, fileName);
        return fileName;
    }
    // The result of the filter's exportReport is returned as the name written.
    return ExportFilters::create(filterIndex)->exportReport(report_, fileName);
}

QString ReportPreview::exportToFile(const QString &fileName) {
    const QString ext = QFileInfo(fileName).suffix();
    // The suffix is compared case-sensitively: "a.QRP" is saved as a page file, while "a.qrp" goes
    // to the export filters.
    if (ext == QLatin1String("QRP"))
        return saveAs(fileName, -1);
    const int index = ExportFilters::indexOfExtension(ext);
    // When no filter matches the extension, nothing is written and an empty string is returned.
    return index < 0 ? QString() : saveAs(fileName, index);
}

void ReportPreview::save() {
    guarded([&] {
        // The hook replaces the whole save dialog.
        if (hooks_.save) {
            hooks_.save();
            return;
        }
        QStringList filters{nativeFilter()};
        filters << ExportFilters::fileDialogFilters();
        // Preselects the native page file in the dialog.
        QString selected = filters.first();
        const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Guardar Informe"), QString(),
                                                          filters.join(QStringLiteral(";;")), &selected);
        if (name.isEmpty())
            return;
        // Turns the dialog entry into a saveAs index: the native entry at 0 becomes -1 and the
        // first export filter at 1 becomes 0. An entry not found in the list gives -2, which
        // saveAs also treats as the native page file.
        saveAs(name, static_cast<int>(filters.indexOf(selected)) - 1);
    });
}

void ReportPreview::load() {
    guarded([&] {
        const QString name =
            QFileDialog::getOpenFileName(this, QStringLiteral("Cargar Informe"), QString(), nativeFilter());
        // If loading throws, setReport is never called, so the shown report stays as it was and
        // guarded reports the error.
        if (!name.isEmpty())
            setReport(PageFile::load(name));
    });
}

void ReportPreview::sendMail() {
    guarded([&] {
        // Without the hook the command throws, so guarded shows the message the same way as any
        // other command error.
        if (!hooks_.sendMail)
            throw ReportError(QStringLiteral("El envío por correo electrónico no está disponible"));
        hooks_.sendMail();
    });
}

bool ReportPreview::event(QEvent *e) {
    // Runs on every activation of the window, not just the first.
    if (e->type() == QEvent::WindowActivate && hooks_.activated)
        guarded(hooks_.activated);
    return QWidget::event(e);
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *e) {
    if (watched == scroll_->viewport() && e->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(e);
        // One notch is 120 units of angleDelta: 240 gives 2 steps and scrolls up 40 pixels. Deltas
        // under 120, as from fine-grained devices, give 0 and scroll nothing.
        const int steps = wheel->angleDelta().y() / 120;
        if (steps != 0) {
            QScrollBar *bar = scroll_->verticalScrollBar();
            bar->setValue(bar->value() - steps * bar->singleStep());
        }
        // The event is consumed even with zero steps, so the scroll area never applies its own
        // wheel scrolling.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void ReportPreview::keyPressEvent(QKeyEvent *e) {
    // Paging from the keyboard.
    switch (e->key()) {
    case Qt::Key_PageDown:
        nextPage();
        break;
    case Qt::Key_PageUp:
        priorPage();
        break;
    case Qt::Key_Home:
        // Home and End without Ctrl do nothing but are still accepted below.
        if (e->modifiers() & Qt::ControlModifier)
            firstPage();
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier)
            lastPage();
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void ReportPreview::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // Only the Fit and Width modes depend on the window size, and they are recomputed only once a
    // report is set.
    if (mode_ != ZoomMode::Fixed && complete_)
        applyZoomMode();
}

} // namespace report
