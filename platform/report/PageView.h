#pragma once

#include "platform/report/PreparedReport.h"

#include <QWidget>

namespace report {

// Shows one prepared page at a zoom, drawn by the page renderer.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr) : QWidget(parent) {}
    // dpi: the resolution the page is drawn at (the screen's for 100 %).
    void showPage(const PreparedReport *report, int page, double dpi);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
};

} // namespace report
