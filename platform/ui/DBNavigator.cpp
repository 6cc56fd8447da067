/*
 * Builds a row of tool buttons, one for each entry of the looks table and in that order, so
 * buttons_[i] always belongs to looks[i]. While a data source is set, its signals are connected so
 * that each one recomputes which buttons are enabled. A click goes through run, which calls the
 * dataset inside guard and then recomputes the buttons. Visibility is set by the caller; enabled
 * state is set only by updateButtons.
 */
#include "platform/ui/DBNavigator.h"

#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace ui {

namespace {

// Each entry gives a button's flag, its tooltip text and the standard style icon it shows.
struct ButtonLook {
    DBNavigator::Button button;
    const char *tip;
    QStyle::StandardPixmap icon;
};

// This order sets the on-screen order of the buttons and the index of each one in buttons_.
const std::array<ButtonLook, DBNavigator::buttonCount> looks = {{
    {DBNavigator::Button::First, "Primero", QStyle::SP_MediaSkipBackward},
    {DBNavigator::Button::Prior, "Anterior", QStyle::SP_MediaSeekBackward},
    {DBNavigator::Button::Next, "Siguiente", QStyle::SP_MediaSeekForward},
    {DBNavigator::Button::Last, "Último", QStyle::SP_MediaSkipForward},
    {DBNavigator::Button::Insert, "Insertar", QStyle::SP_FileIcon},
    {DBNavigator::Button::Delete, "Eliminar", QStyle::SP_TrashIcon},
    {DBNavigator::Button::Edit, "Modificar", QStyle::SP_FileDialogDetailedView},
    {DBNavigator::Button::Post, "Confirmar", QStyle::SP_DialogApplyButton},
    {DBNavigator::Button::Cancel, "Cancelar", QStyle::SP_DialogCancelButton},
    {DBNavigator::Button::Refresh, "Refrescar", QStyle::SP_BrowserReload},
}};

// Linear search of looks. A value not in the table gives 0, which is First's slot.
int indexOf(DBNavigator::Button b) {
    for (int i = 0; i < DBNavigator::buttonCount; ++i)
        if (looks[size_t(i)].button == b)
            return i;
    return 0;
}

} // namespace

DBNavigator::DBNavigator(QWidget *parent) : QWidget(parent) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < buttonCount; ++i) {
        const ButtonLook &look = looks[size_t(i)];
        auto *b = new QToolButton(this);
        b->setToolTip(QString::fromUtf8(look.tip));
        b->setIcon(style()->standardIcon(look.icon, nullptr, this));
        // With NoFocus, clicking a button does not take keyboard focus from the widget being
        // edited.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        const Button which = look.button;
        connect(b, &QToolButton::clicked, this, [this, which] { run(which); });
        layout->addWidget(b);
        buttons_[size_t(i)] = b;
        // Every button starts visible.
        visible_ |= which;
    }
    // No source is set yet, so every button starts disabled.
    updateButtons();
}

DBNavigator::~DBNavigator() {
    disconnectSource();
}

void DBNavigator::setDataSource(data::DataSource *source) {
    // Setting the same source again keeps the existing connections rather than rebuilding them.
    if (source_ == source)
        return;
    disconnectSource();
    source_ = source;
    connectSource();
    updateButtons();
}

void DBNavigator::setVisibleButtons(Buttons buttons) {
    // Only visibility changes here; whether a button is enabled stays as updateButtons left it.
    visible_ = buttons;
    for (int i = 0; i < buttonCount; ++i)
        buttons_[size_t(i)]->setVisible(visible_.testFlag(looks[size_t(i)].button));
}

QToolButton *DBNavigator::button(Button which) const {
    return buttons_[size_t(indexOf(which))];
}

void DBNavigator::click(Button which) {
    if (button(which)->isEnabled())
        run(which);
}

void DBNavigator::connectSource() {
    data::DataSource *s = source_;
    if (!s)
        return;
    auto update = [this] { updateButtons(); };
    // Each connection is kept so that disconnectSource can remove exactly these.
    connections_.push_back(connect(s, &data::DataSource::stateChanged, this, update));
    connections_.push_back(connect(s, &data::DataSource::dataSetChanged, this, update));
    connections_.push_back(connect(s, &data::DataSource::scrolled, this, update));
    connections_.push_back(connect(s, &data::DataSource::rowsInserted, this, update));
    connections_.push_back(connect(s, &data::DataSource::rowsRemoved, this, update));
    // When the source is destroyed, its connections are already gone, so the list is only cleared.
    // The buttons then fall back to the Inactive state.
    connections_.push_back(connect(s, &QObject::destroyed, this, [this] {
        connections_.clear();
        source_ = nullptr;
        updateButtons();
    }));
}

void DBNavigator::disconnectSource() {
    for (auto &c : connections_)
        disconnect(c);
    connections_.clear();
}

void DBNavigator::updateButtons() {
    // A missing source counts as Inactive. The Browse branch reads ds, so a source in Browse state
    // is taken to have a dataset.
    const data::DataSet *ds = source_ ? source_->dataSet() : nullptr;
    const data::DataSetState state = source_ ? source_->state() : data::DataSetState::Inactive;
    Buttons on;
    switch (state) {
    case data::DataSetState::Browse: {
        // For example, on the first row bof is true, so First and Prior stay disabled while Next
        // and Last follow eof.
        if (!ds->bof())
            on |= Button::First | Button::Prior;
        if (!ds->eof())
            on |= Button::Next | Button::Last;
        if (ds->canModify()) {
            on |= Button::Insert;
            // Edit and Delete need a current row; Insert needs only a dataset that can be
            // modified.
            if (!ds->isEmpty())
                on |= Button::Edit | Button::Delete;
        }
        on |= Button::Refresh;
        break;
    }
    case data::DataSetState::Edit:
    case data::DataSetState::Insert:
    // While editing, inserting or setting a key, Post and Cancel are the only buttons enabled.
    case data::DataSetState::SetKey:
        on |= Button::Post | Button::Cancel;
        break;
    case data::DataSetState::Inactive:
    case data::DataSetState::CalcFields:
        break;
    }
    // The enabled flags are applied by table index, the same pairing the constructor set up.
    for (int i = 0; i < buttonCount; ++i)
        buttons_[size_t(i)]->setEnabled(on.testFlag(looks[size_t(i)].button));
}

void DBNavigator::run(Button which) {
    guard([&] {
        // With no source or no dataset, a click does nothing beyond recomputing the buttons.
        data::DataSet *ds = source_ ? source_->dataSet() : nullptr;
        if (!ds)
            return;
        switch (which) {
        case Button::First:
            ds->first();
            break;
        case Button::Prior:
            ds->prior();
            break;
        case Button::Next:
            ds->next();
            break;
        case Button::Last:
            ds->last();
            break;
        case Button::Insert:
            ds->insert();
            break;
        case Button::Delete:
            // A hook that returns false keeps the row; with no hook set, the row is removed at
            // once.
            if (!ConfirmDelete || ConfirmDelete())
                ds->remove();
            break;
        case Button::Edit:
            ds->edit();
            break;
        case Button::Post:
            ds->post();
            break;
        case Button::Cancel:
            ds->cancel();
            break;
        case Button::Refresh:
            ds->refresh();
            break;
        }
    });
    // A move that stops at either end changes bof/eof without scrolling, so
    // the dataset sends no signal for it.
    updateButtons();
}

} // namespace ui
