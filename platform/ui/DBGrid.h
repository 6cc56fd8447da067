#pragma once

#include "platform/ui/ControlEvents.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>

namespace data {
class DataSet;
class DataSource;
class Field;
} // namespace data

namespace ui {

class DBGridModel;

// Where and how a grid keeps its column layout in an ini file.
struct GridIniAttributes {
    bool enabled = false;
    QString fileName;
    QString sectionName; // empty: the form's name followed by the grid's
    QString delimiter = QStringLiteral(";;");
    // Loading appends the previous columns that the file does not name...
    bool checkNewFields = false;
    // ...except these (compared without regard to case).
    QStringList knownFields;
    bool saveToRegistry = false;
};

enum GridKeyOption { dgEnterToTab = 1, dgAllowInsert = 2, dgAllowDelete = 4 };
using GridKeyOptions = int;

// The data grid over a dataset: columns from a column list, titles that can act
// as buttons, in-place editing posted through the dataset, an indicator column,
// alternating row colour, a cell colour hook, check-box columns, multi-selection,
// movable and resizable columns, and a column layout kept in an ini file.
//
// The column list (selected()) has one line per column: field name, display
// width in characters, title, read-only flag ("T"/"F") and group name,
// separated by TAB characters; trailing parts may be missing.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override;

    data::DataSource *dataSource() const;
    void setDataSource(data::DataSource *source);
    data::DataSet *dataSet() const;
    // The dataset exists and is open.
    bool dataSetActive() const;

    QStringList selected() const { return selected_; }
    void setSelected(const QStringList &columns);
    // Columns described by the dataset's fields: widths and titles go to the
    // fields and are read back from them.
    bool useTFields() const { return useTFields_; }
    void setUseTFields(bool on);

    int columnCountShown() const;
    QString columnFieldName(int column) const;
    data::Field *columnField(int column) const;
    // The current data column (0 = first), -1 without columns.
    int selectedIndex() const;
    void setSelectedIndex(int column);
    data::Field *selectedField() const;

    GridKeyOptions keyOptions() const { return keyOptions_; }
    void setKeyOptions(GridKeyOptions options) { keyOptions_ = options; }
    bool editCalculated() const { return editCalculated_; }
    void setEditCalculated(bool on);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);

    QColor titleColor() const { return titleColor_; }
    void setTitleColor(const QColor &color);
    void setTitleTextColor(const QColor &color);
    int titleLines() const { return titleLines_; }
    void setTitleLines(int lines);
    QFont titleFont() const { return titleFont_; }
    void setTitleFont(const QFont &font);
    // An invalid colour turns alternating rows off.
    void setAlternatingRowColor(const QColor &color);
    bool titleButtons() const { return titleButtons_; }
    void setTitleButtons(bool on) { titleButtons_ = on; }
    // Whole rows selected, several at a time.
    bool multiSelect() const { return multiSelect_; }
    void setMultiSelect(bool on);
    QList<int> selectedRows() const;
    void unselectAll();
    // A 0/1 (or given values) field shown and edited as a check box.
    void setCheckBoxField(const QString &fieldName, const QString &checkedValue = QStringLiteral("1"),
                          const QString &uncheckedValue = QStringLiteral("0"));
    bool isCheckBoxField(const QString &fieldName) const;

    GridIniAttributes &iniAttributes() { return ini_; }
    const GridIniAttributes &iniAttributes() const { return ini_; }
    // The form name used in the default section name; taken from the
    // window holding the grid when not set.
    QString formName() const;
    void setFormName(const QString &name) { formName_ = name; }
    QString iniSectionName() const;
    // Writes the layout to iniAttributes().fileName (throws std::runtime_error
    // when the file cannot be written).
    void saveToIniFile();
    // Reads the layout back; a missing or empty section changes nothing.
    void loadFromIniFile();
    // The lines the layout would be written as ("key=value").
    QStringList layoutLines() const;
    // The shown columns as column-list lines, in display order.
    QStringList specsFromLayout() const;
    // Set once a layout file failure has been shown for this grid.
    bool layoutErrorShown() const { return layoutErrorShown_; }
    void setLayoutErrorShown(bool shown) { layoutErrorShown_ = shown; }

    // Hooks.
    NotifyEvent OnEnter, OnExit, OnColEnter, OnColExit, OnDblClick;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;
    std::function<void(QObject *Sender, const QString &FieldName)> OnTitleButtonClick;
    // Colours of one cell while painting: the dataset's fields read that row.
    std::function<void(QObject *Sender, data::Field *Field, bool Highlight, QFont &Font, QColor &Background,
                       QColor &Text)>
        OnCalcCellColors;

    // Internal: the delegate hands keys typed into the in-place editor here.
    // Returns true when the key was taken by the grid.
    bool editorKey(QKeyEvent *event);
    void editorKeyPress(QChar &key) {
        if (!forwarding_)
            keyPress(key);
    }
    bool highlightCell(int row, int column, QFont &font, QColor &background, QColor &text) const;

protected:
    // The base grid's steps; subclasses call them to pass a key or event on.
    virtual void keyDown(int &key, Qt::KeyboardModifiers shift);
    virtual void keyPress(QChar &key);
    virtual void colEnter();
    virtual void colExit();
    virtual void doEnter();
    virtual void doExit();
    // The grid's own handling of a navigation key; false when not one.
    bool baseKeyDown(int key, Qt::KeyboardModifiers shift);

    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void applySelected();
    void rebuildFromFields();
    void syncFromDataSet();
    void moveToRow(int row);
    void columnResized(int logical, int oldSize, int newSize);
    void columnMoved(int logical, int oldVisual, int newVisual);
    void focusChanged(QWidget *old, QWidget *now);
    int charWidth() const;
    void applyTitleLook();
    void appendOrMove(int step);

    DBGridModel *model_ = nullptr;
    QStringList selected_;
    bool useTFields_ = true;
    GridKeyOptions keyOptions_ = dgAllowInsert | dgAllowDelete;
    bool editCalculated_ = false;
    bool readOnly_ = false;
    QColor titleColor_;
    QColor titleTextColor_;
    int titleLines_ = 1;
    QFont titleFont_;
    bool titleButtons_ = false;
    bool multiSelect_ = false;
    bool syncing_ = false;
    bool rebuilding_ = false;
    bool inside_ = false;
    bool layoutErrorShown_ = false;
    QMetaObject::Connection focusConnection_;
    bool forwarding_ = false; // the first typed key is on its way to a new editor
    GridIniAttributes ini_;
    mutable QString formName_;
};

} // namespace ui
