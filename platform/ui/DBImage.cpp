/*
 * Shows a picture held in a dataset field and writes changes back to it. A field link drives it:
 * data and active changes reload picture_ from the field's bytes, and an update-data request calls
 * store. Store saves picture_ as PNG, or clears the field when there is no picture. Cut and paste
 * change picture_ and store it only when the link can put the dataset into edit. loadPicture
 * changes only picture_ until the next store.
 */
#include "platform/ui/DBImage.h"

#include "platform/data/Field.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

namespace ui {

DBImage::DBImage(QWidget *parent) : KeyFocusHooks<QFrame>(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    link_.OnDataChange = [this] { showField(); };
    link_.OnActiveChange = [this] { showField(); };
    link_.OnUpdateData = [this] { store(); };
}

DBImage::~DBImage() = default;

void DBImage::setDataSource(data::DataSource *source) {
    link_.setDataSource(source);
    showField();
}

void DBImage::setDataField(const QString &name) {
    link_.setFieldName(name);
    showField();
}

void DBImage::showField() {
    // Clearing first means a missing field, a null value or bytes that fail to load all leave an
    // empty frame.
    picture_ = QPixmap();
    if (const data::Field *f = link_.field(); f && !f->isNull())
        picture_.loadFromData(f->value().toByteArray());
    update();
}

void DBImage::store() {
    data::Field *f = link_.field();
    if (!f)
        return;
    if (picture_.isNull()) {
        f->clear();
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture_.save(&buffer, "PNG");
    f->setValue(bytes);
}

bool DBImage::loadPicture(const QString &fileName) {
    QPixmap p;
    if (!p.load(fileName))
        return false;
    picture_ = p;
    update();
    return true;
}

void DBImage::copyToClipboard() const {
    if (!picture_.isNull())
        QGuiApplication::clipboard()->setPixmap(picture_);
}

void DBImage::cutToClipboard() {
    copyToClipboard();
    picture_ = QPixmap();
    // When edit fails, the field keeps its old bytes while the widget shows the changed picture.
    if (link_.edit())
        store();
    update();
}

void DBImage::pasteFromClipboard() {
    const QPixmap p = QGuiApplication::clipboard()->pixmap();
    if (p.isNull())
        return;
    picture_ = p;
    if (link_.edit())
        store();
    update();
}

void DBImage::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    if (picture_.isNull())
        return;
    QPainter painter(this);
    const QRect area = contentsRect();
    // Only a picture larger than the contents area is scaled down, keeping its aspect ratio; a
    // smaller one is drawn at full size from the top-left corner.
    const QPixmap scaled = picture_.size().width() > area.width() || picture_.size().height() > area.height()
                               ? picture_.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                               : picture_;
    painter.drawPixmap(area.topLeft(), scaled);
}

} // namespace ui
