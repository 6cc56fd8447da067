// The data navigator: which buttons each dataset state allows, what the clicks
// do to the dataset, the delete confirmation, errors and hidden buttons.

#include "platform/data/MemoryDataSet.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Guard.h"
#include "tests/platform/ui/TestApplication.h"

#include <QToolButton>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using ui::DBNavigator;
using Button = DBNavigator::Button;
using Buttons = DBNavigator::Buttons;

namespace {

// All ten navigator buttons in toolbar order; the tooltip table further down relies on this order.
const std::vector<Button> allButtons = {Button::First,  Button::Prior,  Button::Next, Button::Last,
                                        Button::Insert, Button::Delete, Button::Edit, Button::Post,
                                        Button::Cancel, Button::Refresh};

// Button names for failure messages; the "?" fallback covers a value outside the listed cases.
const char *nameOf(Button b) {
    switch (b) {
    case Button::First:
        return "First";
    case Button::Prior:
        return "Prior";
    case Button::Next:
        return "Next";
    case Button::Last:
        return "Last";
    case Button::Insert:
        return "Insert";
    case Button::Delete:
        return "Delete";
    case Button::Edit:
        return "Edit";
    case Button::Post:
        return "Post";
    case Button::Cancel:
        return "Cancel";
    case Button::Refresh:
        return "Refresh";
    }
    return "?";
}

// A navigator bound to a two-field in-memory dataset, with errors collected.
struct Bench {
    // Installs an error reporter that records each exception's text in `reported`, keeping the
    // previous reporter for the destructor. It then binds an ID and NOMBRE dataset to the
    // navigator through `source`. The dataset is left closed.
    Bench() {
        previous_ = ui::setErrorReporter([this](const std::exception &e) { reported.push_back(e.what()); });
        ds.addField(QStringLiteral("ID"), data::FieldType::Integer);
        ds.addField(QStringLiteral("NOMBRE"), data::FieldType::String, 20);
        source.setDataSet(&ds);
        nav.setDataSource(&source);
    }
    // Members are destroyed after this body runs, so the old reporter is back in place before the
    // navigator goes away.
    ~Bench() { ui::setErrorReporter(previous_); }
    // Copying is deleted because the installed reporter captures `this`.
    Bench(const Bench &) = delete;
    Bench &operator=(const Bench &) = delete;

    // Opens the dataset and appends rows whose ID runs from 1 to `rows`, named "Fila 1" and so on.
    // With at least one row it then returns to the first, so tests start on row 1. With 0 the
    // dataset is open but empty.
    void fill(int rows) {
        ds.open();
        for (int i = 1; i <= rows; ++i) {
            ds.append();
            ds.fieldByName("ID").setValue(i);
            ds.fieldByName("NOMBRE").setValue(QStringLiteral("Fila %1").arg(i));
            ds.post();
        }
        if (rows > 0)
            ds.first();
    }
    // Collects the buttons that are enabled right now into one flag set.
    Buttons enabled() const {
        Buttons on;
        for (Button b : allButtons)
            if (nav.button(b)->isEnabled())
                on |= b;
        return on;
    }
    // Renders a flag set as space-separated names in allButtons order, or "(none)". Comparing
    // these strings makes a mismatch print readable button names instead of numbers.
    std::string describe(Buttons set) const {
        std::string s;
        for (Button b : allButtons)
            if (set.testFlag(b))
                s += std::string(s.empty() ? "" : " ") + nameOf(b);
        return s.empty() ? "(none)" : s;
    }
    void press(Button b) { nav.button(b)->click(); }

    data::MemoryDataSet ds;
    data::DataSource source;
    DBNavigator nav;
    std::vector<std::string> reported;
    ui::ErrorReporter previous_;
};

// The fixture is itself a Bench, so each TEST_F gets a fresh bound navigator.
struct NavigatorTest : ::testing::Test, Bench {};

TEST_F(NavigatorTest, EnabledButtonsFollowTheDataSet) {
    const Buttons moves = Button::First | Button::Prior | Button::Next | Button::Last;
    const Buttons edits = Button::Insert | Button::Edit | Button::Delete;
    const Buttons editing = Button::Post | Button::Cancel;
    struct Case {
        const char *name;
        std::function<void(Bench &)> arrange;
        Buttons expected;
    };
    // Each case sets a state on a fresh Bench and lists exactly the buttons that should be
    // enabled. A closed dataset, a missing source or dataset, or a disabled source enables none.
    // Moves exclude the direction already reached. Read-only keeps moves and Refresh only. Edit
    // and insert states allow just Post and Cancel.
    const std::vector<Case> cases = {
        {"closed", [](Bench &) {}, {}},
        {"no data source", [](Bench &t) { t.nav.setDataSource(nullptr); }, {}},
        {"source disabled",
         [](Bench &t) {
             t.fill(3);
             t.source.setEnabled(false);
         },
         {}},
        {"open and empty", [](Bench &t) { t.fill(0); }, Button::Insert | Button::Refresh},
        {"on the first row", [](Bench &t) { t.fill(3); },
         Button::Next | Button::Last | edits | Button::Refresh},
        {"on a middle row",
         [](Bench &t) {
             t.fill(3);
             t.ds.next();
         },
         moves | edits | Button::Refresh},
        {"past the last row",
         [](Bench &t) {
             t.fill(3);
             t.ds.last();
         },
         Button::First | Button::Prior | edits | Button::Refresh},
        {"read-only, middle row",
         [](Bench &t) {
             t.fill(3);
             t.ds.next();
             t.ds.setReadOnly(true);
             t.nav.setDataSource(nullptr); // read-only sends no signal: bind again
             t.nav.setDataSource(&t.source);
         },
         moves | Button::Refresh},
        {"editing",
         [](Bench &t) {
             t.fill(3);
             t.ds.next();
             t.ds.edit();
         },
         editing},
        {"inserting",
         [](Bench &t) {
             t.fill(3);
             t.ds.insert();
         },
         editing},
        {"inserting into an empty dataset",
         [](Bench &t) {
             t.fill(0);
             t.ds.append();
         },
         editing},
        {"closed again",
         [](Bench &t) {
             t.fill(3);
             t.ds.close();
         },
         {}},
        {"dataset replaced by none",
         [](Bench &t) {
             t.fill(3);
             t.source.setDataSet(nullptr);
         },
         {}},
    };
    // A new Bench per case keeps one case's dataset state and reporter from leaking into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bench t;
        c.arrange(t);
        EXPECT_EQ(t.describe(t.enabled()), t.describe(c.expected));
    }
}

// recNo counts rows from 1. Last both moves to row 3 and sets eof, which turns Next off.
TEST_F(NavigatorTest, ClicksMoveTheDataSet) {
    fill(3);
    press(Button::Next);
    EXPECT_EQ(ds.recNo(), 2);
    press(Button::Last);
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_TRUE(ds.eof());
    EXPECT_FALSE(nav.button(Button::Next)->isEnabled());
    press(Button::Prior);
    EXPECT_EQ(ds.recNo(), 2);
    press(Button::First);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_FALSE(nav.button(Button::Prior)->isEnabled());

    // Next on the last row reaches eof without moving: the button still turns off.
    ds.setRecNo(3);
    ASSERT_TRUE(nav.button(Button::Next)->isEnabled());
    press(Button::Next);
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_FALSE(nav.button(Button::Next)->isEnabled());
    EXPECT_FALSE(nav.button(Button::Last)->isEnabled());
}

// Insert and Post add the new row and leave it current, so the ID read back is 9 and there are 3
// rows. Cancel after Edit discards the change to NOMBRE. Cancel after Insert adds no row.
TEST_F(NavigatorTest, InsertPostEditCancelChangeTheDataSet) {
    fill(2);
    press(Button::Insert);
    EXPECT_EQ(ds.state(), data::DataSetState::Insert);
    ds.fieldByName("ID").setValue(9);
    press(Button::Post);
    EXPECT_EQ(ds.state(), data::DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 9);

    press(Button::Edit);
    EXPECT_EQ(ds.state(), data::DataSetState::Edit);
    ds.fieldByName("NOMBRE").setValue(QStringLiteral("cambiado"));
    press(Button::Cancel);
    EXPECT_EQ(ds.state(), data::DataSetState::Browse);
    EXPECT_NE(ds.fieldByName("NOMBRE").asString().trimmed(), QStringLiteral("cambiado"));

    press(Button::Insert);
    press(Button::Cancel);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_TRUE(nav.button(Button::Insert)->isEnabled());
}

// ConfirmDelete is called on every Delete click; false keeps the row and true deletes it. With the
// hook cleared, Delete removes rows without asking, and once all three are gone only Insert and
// Refresh remain.
TEST_F(NavigatorTest, DeleteAsksTheHookFirst) {
    fill(3);
    int asked = 0;
    bool answer = false;
    nav.ConfirmDelete = [&] {
        ++asked;
        return answer;
    };
    press(Button::Delete);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ds.recordCount(), 3);
    answer = true;
    press(Button::Delete);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ds.recordCount(), 2);

    nav.ConfirmDelete = nullptr;
    press(Button::Delete);
    press(Button::Delete);
    EXPECT_EQ(ds.recordCount(), 0);
    EXPECT_EQ(describe(enabled()), describe(Button::Insert | Button::Refresh));
}

// An exception from BeforePost reaches the installed reporter once, and the dataset stays in
// Insert with only Post and Cancel enabled.
TEST_F(NavigatorTest, AFailedClickIsReportedAndLeavesTheStateAsItWas) {
    fill(1);
    ds.BeforePost = [](data::DataSet &) { throw std::runtime_error("no se puede grabar"); };
    press(Button::Insert);
    press(Button::Post);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "no se puede grabar");
    EXPECT_EQ(ds.state(), data::DataSetState::Insert);
    EXPECT_EQ(describe(enabled()), describe(Button::Post | Button::Cancel));

    // A confirm hook that throws is reported the same way, and the row is not deleted.
    nav.ConfirmDelete = []() -> bool { throw std::runtime_error("sin confirmar"); };
    press(Button::Cancel);
    press(Button::Delete);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(ds.recordCount(), 1);
}

// setVisibleButtons hides the other buttons in every dataset state and after rebinding the source.
// isVisibleTo(&nav) is used because the navigator itself is never shown.
TEST_F(NavigatorTest, HiddenButtonsStayHidden) {
    const Buttons shown = Button::First | Button::Next | Button::Post;
    nav.setVisibleButtons(shown);
    auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        for (Button b : allButtons)
            EXPECT_EQ(nav.button(b)->isVisibleTo(&nav), shown.testFlag(b)) << nameOf(b);
    };
    check("closed");
    fill(3);
    check("browsing");
    press(Button::Next);
    ds.edit();
    check("editing");
    ds.cancel();
    nav.setDataSource(nullptr);
    nav.setDataSource(&source);
    check("bound again");
    EXPECT_EQ(nav.visibleButtons(), shown);
}

TEST_F(NavigatorTest, TooltipsAreSpanish) {
    const std::vector<QString> tips = {"Primero",  "Anterior",  "Siguiente", "Último",   "Insertar",
                                       "Eliminar", "Modificar", "Confirmar", "Cancelar", "Refrescar"};
    // tips[i] is the tooltip of allButtons[i].
    for (size_t i = 0; i < allButtons.size(); ++i)
        EXPECT_EQ(nav.button(allButtons[i])->toolTip(), tips[i]) << nameOf(allButtons[i]);
}

} // namespace
