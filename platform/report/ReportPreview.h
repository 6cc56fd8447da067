#pragma once

#include "platform/report/PreparedReport.h"

#include <QStyle>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolBar;

namespace report {

class PageView;

// The program's additions to the preview: each one is optional.
struct PreviewHooks {
    std::function<void()> activated;                // every time the window becomes active
    std::function<bool()> beforePrint;              // false: nothing is printed (the hook says why)
    std::function<void()> save;                     // replaces the built-in save dialog
    std::function<void()> sendMail;                 // "Enviar por e-mail"
    std::function<void()> pagesReady;               // once the report is complete (posted, after showing)
    std::function<void(const QString &)> showError; // how errors are shown (a message box by default)
};

// The non-modal preview window: zoom, paging, print options, print, save, load a page
// file, send by e-mail and close.
class ReportPreview : public QWidget {
    Q_OBJECT
public:
    enum class Button {
        ZoomFit,
        Zoom100,
        ZoomWidth,
        First,
        Prior,
        Next,
        Last,
        PrintOptions,
        Print,
        Save,
        Load,
        SendMail
    };
    static constexpr int wheelStep = 20;

    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    PreviewHooks &hooks() { return hooks_; }

    // Shows these pages; the print buttons become usable and pagesReady is posted.
    void setReport(PreparedReport report);
    const PreparedReport &report() const { return report_; }
    bool complete() const { return complete_; }

    PrinterSettings &printerSettings() { return printer_; }
    QAction *action(Button button) const;

    int currentPage() const { return page_; } // 0-based
    void setCurrentPage(int page);
    double zoom() const { return zoom_; } // 1.0 is 100 %

    // Writes the pages under a name: the native page file ("QRP", exactly) or the first
    // export filter with that extension; returns the name written, empty for no match.
    QString exportToFile(const QString &fileName);
    // Writes with the native page file (filterIndex -1) or a registered filter.
    QString saveAs(const QString &fileName, int filterIndex);
    // Fits the page in the window after msec (the single-shot timer restarts each call).
    void zoomToFitLater(int msec = 150);

public slots:
    void zoomToFit();
    void zoomTo100();
    void zoomToWidth();
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void printOptions();
    void print();
    void save();
    void load();
    void sendMail();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class ZoomMode { Fixed, Fit, Width };
    void guarded(const std::function<void()> &body);
    void refresh();
    void applyZoomMode();
    QAction *addButton(Button button, const QString &hint, QStyle::StandardPixmap icon,
                       void (ReportPreview::*slot)());

    PreviewHooks hooks_;
    PreparedReport report_;
    PrinterSettings printer_;
    bool complete_ = false;
    int page_ = 0;
    double zoom_ = 1.0;
    ZoomMode mode_ = ZoomMode::Fit;
    QToolBar *toolbar_;
    QScrollArea *scroll_;
    PageView *view_;
    QLabel *status_;
    QPushButton *close_;
    QTimer *showTimer_;
    QList<QAction *> actions_;
};

} // namespace report
