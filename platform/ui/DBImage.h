#pragma once

#include "platform/data/DataLink.h"
#include "platform/ui/KeyFocusHooks.h"

#include <QFrame>
#include <QPixmap>

namespace ui {

// A picture bound to a blob field, with the clipboard commands of the
// original's picture control. The picture is kept in the field as PNG bytes
// (any picture format Qt reads is shown).
class DBImage : public KeyFocusHooks<QFrame> {
public:
    explicit DBImage(QWidget *parent = nullptr);
    ~DBImage() override;

    void setDataSource(data::DataSource *source);
    data::DataSource *dataSource() const { return link_.dataSource(); }
    void setDataField(const QString &name);
    QString dataField() const { return link_.fieldName(); }
    data::Field *field() const { return link_.field(); }

    const QPixmap &picture() const { return picture_; }
    // Loads a picture file; false when it cannot be read.
    bool loadPicture(const QString &fileName);
    void copyToClipboard() const;
    void cutToClipboard();
    void pasteFromClipboard();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showField();
    void store();
    data::FieldDataLink link_;
    QPixmap picture_;
};

} // namespace ui
