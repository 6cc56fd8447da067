#pragma once

#include "platform/data/Field.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace data {

enum class DataSetState { Inactive, Browse, Edit, Insert, SetKey, CalcFields };

enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };
using LocateOptions = int; // bitwise or of LocateOption values

// What an OnPostError/OnDeleteError/OnEditError handler asks for.
enum class DataAction { Fail, Abort, Retry };

// The stored values of one row (data, calculated and lookup fields, by
// Field::index()).
struct Row {
    std::vector<QVariant> values;
};
using RowPtr = std::shared_ptr<Row>;

// Position of a row that survives fetching, inserting and deleting other rows.
class Bookmark {
public:
    Bookmark() = default;
    bool isNull() const { return row_.expired(); }

private:
    friend class DataSet;
    std::weak_ptr<Row> row_;
};

// The dataset base: a cursor over a list of rows held in memory, filled on
// demand by the subclass (fetchRows()), with the original platform's states,
// navigation and editing sequence.
//
// Events: std::function members named as the original's (BeforeOpen ...). Each
// is fired from a protected virtual step doXxx() that a subclass may override
// to add behaviour before or after calling the base step. Exceptions thrown by
// handlers propagate to the caller of the operation.
//
// Controls and models follow the dataset through Qt signals (see below), usually
// through a DataSource. DisableControls()/EnableControls() nest; while disabled
// no signal is emitted, and the final EnableControls emits dataSetChanged().
//
// Row numbers (recNo) are 1-based as in the original; row indexes used by
// models are 0-based. recordCount() is the number of rows fetched so far (the
// original's buffered count): last() fetches the rest.
class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // Component name (used in error messages and by reports to bind datasets).
    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }

    // --- state and opening ---
    DataSetState state() const { return state_; }
    bool active() const { return state_ != DataSetState::Inactive; }
    void setActive(bool active);
    void open();
    void close();
    // Re-reads the rows, keeping the position where possible.
    void refresh();
    bool isEditing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    bool modified() const { return modified_; }
    virtual bool canModify() const { return !readOnly_; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }

    // --- fields ---
    int fieldCount() const { return int(fields_.size()); }
    Field *field(int i) const { return fields_.at(size_t(i)).get(); }
    Field *findField(const QString &name) const;   // case-insensitive, nullptr if absent
    Field &fieldByName(const QString &name) const; // DataError "Field 'X' not found"
    QStringList fieldNames() const;
    // Adds a field defined in code (persistent). Data fields of SQL datasets
    // are bound to the result column of the same name when opening.
    Field &addField(const QString &name, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
    Field &addLookupField(const QString &name, FieldType type, int size, DataSet *lookupDataSet,
                          const QString &keyFields, const QString &lookupKeyFields,
                          const QString &lookupResultField);
    void removeField(Field *field); // only while inactive
    void clearFields();             // only while inactive
    // Value of a field (or of several, ';'-separated, as a QVariantList).
    QVariant fieldValues(const QString &fieldNames) const;

    // --- navigation ---
    void first();
    void last(); // fetches every remaining row
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const;
    int recNo() const; // 1-based, 0 when empty/inactive
    void setRecNo(int recNo);
    int recordCount() const;
    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark &bookmark);
    bool bookmarkValid(const Bookmark &bookmark) const;
    bool locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options = 0);
    QVariant lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);

    // --- filtering ---
    bool filtered() const { return filtered_; }
    void setFiltered(bool filtered);
    std::function<void(DataSet &, bool &accept)> OnFilterRecord;

    // --- editing ---
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove(); // the original's Delete
    void setKey(); // enters the set-key state (cancel() leaves it)
    // Drops the current row from the rows held (browse state), without
    // writing anything to the source.
    void discardCurrentRow();
    // Asks linked controls to write their pending values (before post).
    void updateRecord();
    // Checks the browse state: posts a modified edit, cancels an unmodified one.
    void checkBrowseMode();

    // --- controls ---
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // --- rows for models and reports (0-based, only fetched rows) ---
    int rowCount() const { return int(rows_.size()); }
    int currentRow() const { return current_; }
    bool allFetched() const { return allFetched_; }
    // Fetches up to count more rows (all when count < 0); returns how many.
    int fetchMore(int count);
    // Rows fetched from the source since opening (for diagnostics and tests).
    long long rowsFetched() const { return rowsFetched_; }
    // Rows asked for when more are needed (the original's BufferChunks).
    int bufferChunks() const { return bufferChunks_; }
    void setBufferChunks(int n) { bufferChunks_ = n > 0 ? n : 1; }
    // Runs fn with the fields reading row `row` (no events, no scrolling). The
    // current row while editing reads the edit buffer.
    void withRow(int row, const std::function<void()> &fn) const;

    // Keeps only the current row (no prior(), no bookmarks to earlier rows).
    bool uniDirectional() const { return uniDirectional_; }
    void setUniDirectional(bool u) { uniDirectional_ = u; }

    // --- events ---
    using Event = std::function<void(DataSet &)>;
    using ErrorEvent = std::function<void(DataSet &, const std::exception &, DataAction &)>;
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event BeforeRefresh, AfterRefresh;
    Event OnNewRecord, OnCalcFields;
    ErrorEvent OnPostError, OnDeleteError, OnEditError;

    // Values written by display code while a row is painted are kept here and
    // stored at the next post (see DisplayPass.h).
    void deferFieldWrite(Field *field, const QVariant &value);

    // Internal: used by Field.
    QVariant fieldValue(const Field &field) const;
    QVariant fieldOldValue(const Field &field) const;
    void storeFieldValue(Field &field, const QVariant &value);

signals:
    void stateChanged();
    // The rows as a whole changed: opened, closed, refreshed, refiltered.
    void dataSetChanged();
    // The current row moved.
    void scrolled();
    // A value of the active record changed (nullptr: the whole record).
    void fieldChanged(data::Field *field);
    // The content of row `row` changed (post, cancel, row refresh).
    void recordChanged(int row);
    void rowsInserted(int first, int count);
    void rowsRemoved(int first, int count);
    // Controls must write what the user typed into the fields now.
    void updateRecordRequested();
    // Fields were added, removed or changed how they show.
    void layoutChanged();

protected:
    // Overridable steps: each base version fires the event of the same name.
    virtual void doBeforeOpen();
    virtual void doAfterOpen();
    virtual void doBeforeClose();
    virtual void doAfterClose();
    virtual void doBeforeInsert();
    virtual void doAfterInsert();
    virtual void doBeforeEdit();
    virtual void doAfterEdit();
    virtual void doBeforePost();
    virtual void doAfterPost();
    virtual void doBeforeCancel();
    virtual void doAfterCancel();
    virtual void doBeforeDelete();
    virtual void doAfterDelete();
    virtual void doBeforeScroll();
    virtual void doAfterScroll();
    virtual void doBeforeRefresh();
    virtual void doAfterRefresh();
    virtual void doOnNewRecord();
    virtual void doOnCalcFields();
    // Called when open() fails after doBeforeOpen() (no event of its own).
    virtual void doOpenFailed() {}

    // What a subclass provides.
    // Prepares the source and makes sure every data field exists (called by
    // open() after doBeforeOpen()).
    virtual void internalOpen() = 0;
    virtual void internalClose() = 0;
    // Appends up to `count` rows (count < 0: all) through appendFetchedRow();
    // returns false when the source has no more rows.
    virtual bool fetchRows(int count) = 0;
    // Writes the edit buffer (inserting or modifying). `values` are the new
    // values, `old` the row as read (null when inserting); may change values
    // (a refreshed row).
    virtual void internalPost(bool inserting, std::vector<QVariant> &values,
                              const std::vector<QVariant> *old);
    virtual void internalDelete(const std::vector<QVariant> &values);
    // Re-reads everything (default: close the source and fetch again).
    virtual void internalRefresh();
    virtual void internalFirstRowAfterOpen() {}

    // Helpers for subclasses.
    void appendFetchedRow(std::vector<QVariant> values);
    void markAllFetched() { allFetched_ = true; }
    // Field list housekeeping for subclasses that make fields from a source.
    Field &createField(const QString &name, FieldType type, int size, FieldKind kind, bool persistent);
    void reindexFields();
    void emitLayoutChanged();
    // The edit buffer's values / the current row's values.
    std::vector<QVariant> &activeValues() const;
    void setModified(bool m) { modified_ = m; }
    // Drops every row (the dataset stays in its state; emits dataSetChanged).
    void resetRows();
    // The stored values of the current row (not the edit buffer); DataError
    // when there is none.
    std::vector<QVariant> &currentRowValues();
    // Recalculates and announces a changed row.
    void rowContentChanged(int row);
    void calculateRow(Row &row);
    bool hasCalcFields() const;
    [[noreturn]] void error(const QString &message) const;
    void checkActive() const;
    void checkInactive() const;
    // Error handlers run by post/delete/edit.
    void runWithErrorEvent(const ErrorEvent &handler, const std::function<void()> &op);
    void setStateInternal(DataSetState s);

private:
    void moveTo(int row); // with scroll events
    bool ensureRow(int row);
    bool acceptRow(Row &row);
    void rebuildFilter();
    void resetAfterOpen();
    void beginInsertAppend(bool append);
    void doDelete();
    void applyDeferredWrites();
    bool advance();
    int findRow(const QString &keyFields, const QVariant &keyValues, LocateOptions options);
    void eraseRow(int row);
    void insertRowAt(int pos, const RowPtr &row);

    DataSetState state_ = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<RowPtr> rows_; // visible rows
    std::vector<RowPtr> all_;  // every fetched row, only while filtered
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    bool readOnly_ = false;
    bool filtered_ = false;
    bool allFetched_ = false;
    bool uniDirectional_ = false;
    int bufferChunks_ = 100;
    long long rowsFetched_ = 0;
    long long uniOffset_ = 0;
    int disableCount_ = 0;
    bool insertedRow_ = false; // the current row is a placeholder while inserting
    std::unique_ptr<Row> edit_;
    std::unique_ptr<Row> key_;
    mutable Row *override_ = nullptr; // row read by withRow()/calculations
    mutable int overrideIndex_ = -1;
    std::vector<std::pair<QPointer<Field>, QVariant>> deferred_;
    mutable Row nullRow_;
    int calcFieldCount_ = 0;
};

} // namespace data
