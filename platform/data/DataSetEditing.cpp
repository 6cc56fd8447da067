// Editing operations and the overridable event steps of DataSet.
#include "platform/data/DataSet.h"

#include "platform/data/DataError.h"
#include "platform/ui/SilentAbort.h"

#include <algorithm>

namespace data {

// Runs op until it succeeds or fails for good. With no handler, the exception goes to the caller
// unchanged. With a handler, the handler picks the next step: Fail rethrows, Abort calls
// ui::abortSilently(), and Retry runs the loop again and calls op once more.
void DataSet::runWithErrorEvent(const ErrorEvent &handler, const std::function<void()> &op) {
    for (;;) {
        try {
            op();
            return;
        } catch (const std::exception &e) {
            if (!handler)
                throw;
            // Starts as Fail, so a handler that leaves the action unset rethrows the original
            // exception.
            DataAction action = DataAction::Fail;
            handler(*this, e, action);
            if (action == DataAction::Fail)
                throw;
            if (action == DataAction::Abort)
                ui::abortSilently();
        }
    }
}

// updateRecord() runs first so that text typed in controls is stored and counts toward modified_.
// An untouched edit or insert is cancelled, which removes an inserted placeholder row. SetKey is
// left through post(), which only switches back to Browse.
void DataSet::checkBrowseMode() {
    checkActive();
    if (isEditing()) {
        updateRecord();
        if (modified_)
            post();
        else
            cancel();
    } else if (state_ == DataSetState::SetKey) {
        post();
    }
}

void DataSet::insertRowAt(int pos, const RowPtr &row) {
    // While filtered, all_ keeps every fetched row and rows_ only the visible ones. The new row
    // goes into all_ just before the row it will precede in rows_. Example: rows_ [A,C], all_
    // [A,B,C], inserting X at 1 gives all_ [A,B,X,C].
    if (filtered_) {
        // Keep the full list in step: before the row now at pos, or at the end.
        auto at = all_.end();
        if (pos < int(rows_.size()))
            at = std::find(all_.begin(), all_.end(), rows_[size_t(pos)]);
        all_.insert(at, row);
    }
    rows_.insert(rows_.begin() + pos, row);
    if (!controlsDisabled())
        emit rowsInserted(pos, 1);
}

void DataSet::eraseRow(int pos) {
    // Takes a copy of the shared pointer before erasing so the same row can still be looked up in
    // all_.
    RowPtr row = rows_[size_t(pos)];
    rows_.erase(rows_.begin() + pos);
    if (filtered_) {
        auto it = std::find(all_.begin(), all_.end(), row);
        if (it != all_.end())
            all_.erase(it);
    }
    if (!controlsDisabled())
        emit rowsRemoved(pos, 1);
}

void DataSet::append() {
    beginInsertAppend(true);
}
void DataSet::insert() {
    beginInsertAppend(false);
}

// Order: settle any pending edit, check that the dataset can be modified, run the before events,
// then add an empty placeholder row to rows_. The new values live in edit_ and reach the
// placeholder only at post().
void DataSet::beginInsertAppend(bool append) {
    checkActive();
    checkBrowseMode();
    if (!canModify())
        error(QStringLiteral("Cannot modify a read-only dataset"));
    doBeforeInsert();
    doBeforeScroll();
    if (append) {
        // Append fetches every remaining row so the placeholder lands after the real last row.
        while (!allFetched_)
            fetchMore(-1);
    }
    // Example: an empty dataset has current_ -1, so pos is 0. Appending to 5 fetched rows gives
    // pos 5. Inserting at current_ 2 puts the new row before the old row 2.
    const int pos = append ? int(rows_.size()) : std::max(current_, 0);
    auto placeholder = std::make_shared<Row>();
    placeholder->values.assign(fields_.size(), QVariant());
    edit_ = std::make_unique<Row>();
    edit_->values.assign(fields_.size(), QVariant());
    insertedRow_ = true;
    deferred_.clear();
    insertRowAt(pos, placeholder);
    current_ = pos;
    bof_ = eof_ = false;
    setStateInternal(DataSetState::Insert);
    // If OnNewRecord or the calculation throws, the insert is undone: drop the buffer, erase the
    // placeholder, fall back to a neighbouring row, return to Browse and rethrow.
    try {
        doOnNewRecord();
        calculateRow(*edit_);
    } catch (...) {
        edit_.reset();
        insertedRow_ = false;
        eraseRow(pos);
        current_ = std::min(pos, int(rows_.size()) - 1);
        setStateInternal(DataSetState::Browse);
        throw;
    }
    // Cleared after OnNewRecord, so checkBrowseMode() cancels a new row the user never changed.
    modified_ = false;
    if (!controlsDisabled()) {
        emit scrolled();
        emit fieldChanged(nullptr);
    }
    doAfterInsert();
    doAfterScroll();
}

void DataSet::edit() {
    checkActive();
    if (isEditing())
        return;
    // Editing an empty dataset starts an insert instead.
    if (rows_.empty()) {
        insert();
        return;
    }
    checkBrowseMode();
    if (!canModify())
        error(QStringLiteral("Cannot modify a read-only dataset"));
    doBeforeEdit();
    if (current_ < 0)
        error(QStringLiteral("No current record"));
    // The buffer is a copy, so the stored row keeps its values until post() succeeds.
    edit_ = std::make_unique<Row>(*rows_[size_t(current_)]);
    deferred_.clear();
    modified_ = false;
    setStateInternal(DataSetState::Edit);
    if (!controlsDisabled())
        emit fieldChanged(nullptr);
    doAfterEdit();
}

void DataSet::post() {
    checkActive();
    // In SetKey, post() only leaves that state.
    if (state_ == DataSetState::SetKey) {
        setStateInternal(DataSetState::Browse);
        return;
    }
    if (!isEditing())
        error(QStringLiteral("Dataset not in edit or insert mode"));
    updateRecord();
    applyDeferredWrites();
    doBeforePost();
    // Only data fields that are required and writable are checked. A null value stops the post
    // before anything is written.
    for (const auto &f : fields_) {
        if (f->fieldKind() == FieldKind::Data && f->required() && !f->readOnly() &&
            edit_->values[size_t(f->index())].isNull())
            error(QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()));
    }
    const bool inserting = state_ == DataSetState::Insert;
    // If internalPost fails for good, edit_ and the Edit/Insert state stay as they were, so the
    // user can correct the values or cancel.
    runWithErrorEvent(OnPostError, [&] {
        internalPost(inserting, edit_->values, inserting ? nullptr : &rows_[size_t(current_)]->values);
    });
    // Takes the values after internalPost, which may have rewritten them with a refreshed row.
    rows_[size_t(current_)]->values = std::move(edit_->values);
    edit_.reset();
    insertedRow_ = false;
    modified_ = false;
    calculateRow(*rows_[size_t(current_)]);
    setStateInternal(DataSetState::Browse);
    if (!controlsDisabled()) {
        emit recordChanged(current_);
        emit fieldChanged(nullptr);
    }
    doAfterPost();
}

void DataSet::cancel() {
    if (state_ == DataSetState::SetKey) {
        key_.reset();
        setStateInternal(DataSetState::Browse);
        return;
    }
    if (!isEditing())
        return;
    doBeforeCancel();
    const bool inserting = state_ == DataSetState::Insert;
    edit_.reset();
    deferred_.clear();
    modified_ = false;
    // Example: with 3 rows and the placeholder at 2, erasing it leaves 2 rows and current_ becomes
    // min(2,1) = 1.
    if (inserting && insertedRow_) {
        insertedRow_ = false;
        const int pos = current_;
        eraseRow(pos);
        current_ = std::min(pos, int(rows_.size()) - 1);
        if (rows_.empty())
            bof_ = eof_ = true;
    }
    setStateInternal(DataSetState::Browse);
    if (!controlsDisabled()) {
        // An inserted row no longer exists, so only an edited row is announced as changed.
        if (!inserting)
            emit recordChanged(current_);
        emit scrolled();
        emit fieldChanged(nullptr);
    }
    doAfterCancel();
}

void DataSet::setKey() {
    checkActive();
    checkBrowseMode();
    // Gives each field an empty key slot, indexed like a row.
    key_ = std::make_unique<Row>();
    key_->values.assign(fields_.size(), QVariant());
    setStateInternal(DataSetState::SetKey);
}

void DataSet::remove() {
    checkActive();
    // Deleting a row that was never posted, or deleting in SetKey, means cancelling.
    if (state_ == DataSetState::Insert || state_ == DataSetState::SetKey) {
        cancel();
        return;
    }
    if (rows_.empty())
        error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    doBeforeDelete();
    // Checked again because the before-delete step may have removed rows or moved the cursor.
    if (rows_.empty() || current_ < 0)
        return; // the step left nothing to delete
    doBeforeScroll();
    runWithErrorEvent(OnDeleteError, [&] { internalDelete(rows_[size_t(current_)]->values); });
    edit_.reset();
    insertedRow_ = false;
    modified_ = false;
    const int pos = current_;
    eraseRow(pos);
    current_ = std::min(pos, int(rows_.size()) - 1);
    // If the last fetched row was deleted but the source has more, the cursor moves to row 0 only
    // when ensureRow(0) reports a row.
    if (current_ < 0 && !allFetched_ && ensureRow(0))
        current_ = 0;
    bof_ = eof_ = rows_.empty();
    setStateInternal(DataSetState::Browse);
    if (!controlsDisabled()) {
        emit scrolled();
        emit fieldChanged(nullptr);
    }
    doAfterDelete();
    doAfterScroll();
}

// Removes the row from memory only. It runs no events and calls no internalDelete, and it does
// nothing unless a row is current in Browse state.
void DataSet::discardCurrentRow() {
    checkActive();
    if (state_ != DataSetState::Browse || current_ < 0)
        return;
    const int pos = current_;
    eraseRow(pos);
    current_ = std::min(pos, int(rows_.size()) - 1);
    bof_ = eof_ = rows_.empty();
    if (!controlsDisabled()) {
        emit scrolled();
        emit fieldChanged(nullptr);
    }
}

// --- the event steps ---

#define DATA_STEP(step, event)                                                                               \
    void DataSet::step() {                                                                                   \
        if (event)                                                                                           \
            event(*this);                                                                                    \
    }
// Each base step calls its event only when one is assigned. An unset event is skipped.
DATA_STEP(doBeforeOpen, BeforeOpen)
DATA_STEP(doAfterOpen, AfterOpen)
DATA_STEP(doBeforeClose, BeforeClose)
DATA_STEP(doAfterClose, AfterClose)
DATA_STEP(doBeforeInsert, BeforeInsert)
DATA_STEP(doAfterInsert, AfterInsert)
DATA_STEP(doBeforeEdit, BeforeEdit)
DATA_STEP(doAfterEdit, AfterEdit)
DATA_STEP(doBeforePost, BeforePost)
DATA_STEP(doAfterPost, AfterPost)
DATA_STEP(doBeforeCancel, BeforeCancel)
DATA_STEP(doAfterCancel, AfterCancel)
DATA_STEP(doBeforeDelete, BeforeDelete)
DATA_STEP(doAfterDelete, AfterDelete)
DATA_STEP(doBeforeScroll, BeforeScroll)
DATA_STEP(doAfterScroll, AfterScroll)
DATA_STEP(doBeforeRefresh, BeforeRefresh)
DATA_STEP(doAfterRefresh, AfterRefresh)
DATA_STEP(doOnNewRecord, OnNewRecord)
DATA_STEP(doOnCalcFields, OnCalcFields)
#undef DATA_STEP

} // namespace data
