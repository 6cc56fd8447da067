// The dataset base through the in-memory dataset: states, navigation, editing
// sequence and events, fields, locate/lookup, filtering, bookmarks.

#include "platform/data/DataError.h"
#include "platform/data/MemoryDataSet.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace data;

namespace {

// Spanish locale makes the dataset format floats with a decimal comma, which the text tests rely
// on. Each test starts from an open, empty dataset named mTest with three fields.
class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        ds.setName(QStringLiteral("mTest"));
        ds.addField(QStringLiteral("ID"), FieldType::Integer);
        ds.addField(QStringLiteral("NOMBRE"), FieldType::String, 20);
        ds.addField(QStringLiteral("PRECIO"), FieldType::Float);
        ds.open();
    }
    // Each call leaves the cursor on the row just posted.
    void add(int id, const QString &nombre, double precio) {
        ds.append();
        ds.fieldByName("ID").setValue(id);
        ds.fieldByName("NOMBRE").setValue(nombre);
        ds.fieldByName("PRECIO").setValue(precio);
        ds.post();
    }
    // The lowercase "beta" gives the case-insensitive locate cases something to differ on.
    void fill() {
        add(1, "Alfa", 1.5);
        add(2, "beta", 2.25);
        add(3, "Gamma", 10);
        ds.first();
    }
    MemoryDataSet ds;
};

// An empty open dataset reports bof and eof together.
TEST_F(MemoryTest, NavigationKeepsBofEofAndRecNo) {
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.bof());
    EXPECT_TRUE(ds.eof());
    fill();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recNo(), 1);
    QStringList seen;
    while (!ds.eof()) {
        // A lowercase name still finds the field, so lookup by name ignores case.
        seen << ds.fieldByName("nombre").asString();
        ds.next();
    }
    EXPECT_EQ(seen, QStringList({"Alfa", "beta", "Gamma"}));
    EXPECT_EQ(ds.recNo(), 3); // stays on the last row at eof
    ds.prior();
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recNo(), 2);
    // From row 2 only one step back is possible before bof, so moveBy returns -1, the rows
    // actually moved, not the -5 asked for.
    EXPECT_EQ(ds.moveBy(-5), -1);
    EXPECT_TRUE(ds.bof());
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 3);
    ds.setRecNo(2);
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 2);
}

// Append fires its scroll events inside the insert pair, before OnNewRecord. Remove fires
// BeforeDelete first and ends with AfterScroll, after AfterDelete.
TEST_F(MemoryTest, EventsFireInTheOriginalOrder) {
    QStringList log;
    // The inner lambda keeps the name pointer. That is sound here because each argument is a
    // string literal.
    auto rec = [&](const char *n) { return [&log, n](DataSet &) { log << n; }; };
    ds.BeforeInsert = rec("BeforeInsert");
    ds.AfterInsert = rec("AfterInsert");
    ds.OnNewRecord = rec("OnNewRecord");
    ds.BeforeScroll = rec("BeforeScroll");
    ds.AfterScroll = rec("AfterScroll");
    ds.BeforePost = rec("BeforePost");
    ds.AfterPost = rec("AfterPost");
    ds.BeforeEdit = rec("BeforeEdit");
    ds.AfterEdit = rec("AfterEdit");
    ds.BeforeCancel = rec("BeforeCancel");
    ds.AfterCancel = rec("AfterCancel");
    ds.BeforeDelete = rec("BeforeDelete");
    ds.AfterDelete = rec("AfterDelete");
    ds.append();
    ds.fieldByName("ID").setValue(1);
    ds.post();
    EXPECT_EQ(log, QStringList({"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                                "BeforePost", "AfterPost"}));
    log.clear();
    ds.edit();
    ds.cancel();
    ds.remove();
    EXPECT_EQ(log, QStringList({"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeDelete",
                                "BeforeScroll", "AfterDelete", "AfterScroll"}));
    EXPECT_TRUE(ds.isEmpty());
}

TEST_F(MemoryTest, EditingRulesAndRecovery) {
    fill();
    // Writing outside edit state is refused.
    EXPECT_THROW(ds.fieldByName("ID").setValue(9), DataError);
    // Cancel restores the row; insert then cancel removes the placeholder.
    ds.edit();
    ds.fieldByName("NOMBRE").setValue("Cambiado");
    // oldValue holds the pre-edit value while the record is being edited.
    EXPECT_EQ(ds.fieldByName("NOMBRE").oldValue().toString(), "Alfa");
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("NOMBRE").asString(), "Alfa");
    // Insert adds a placeholder row at once, so the count rises to 4 before any post. Cancel takes
    // it away again.
    ds.insert();
    EXPECT_EQ(ds.recordCount(), 4);
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 3);
    // Scrolling posts a modified edit.
    ds.edit();
    ds.fieldByName("PRECIO").setValue(7.0);
    // Moving off a modified edit posts it implicitly; first() then shows the stored 7.0.
    ds.next();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    ds.first();
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECIO").asFloat(), 7.0);
    // Edit on an empty dataset inserts.
    MemoryDataSet empty;
    empty.addField("A", FieldType::Integer);
    empty.open();
    empty.edit();
    EXPECT_EQ(empty.state(), DataSetState::Insert);
    // Required field, OnValidate refusal keeps the old value.
    ds.fieldByName("NOMBRE").setRequired(true);
    ds.append();
    EXPECT_THROW(ds.post(), DataError);
    ds.cancel();
    ds.fieldByName("PRECIO").OnValidate = [](Field &f) {
        if (f.asFloat() < 0)
            throw DataError("negativo");
    };
    ds.first();
    ds.edit();
    // The validation throws after the value is offered, and the field keeps the value posted
    // earlier.
    EXPECT_THROW(ds.fieldByName("PRECIO").setValue(-1.0), DataError);
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECIO").asFloat(), 7.0);
    ds.cancel();
    // A failing OnNewRecord leaves no placeholder behind.
    ds.OnNewRecord = [](DataSet &) { throw DataError("no"); };
    EXPECT_THROW(ds.append(), DataError);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(MemoryTest, PostErrorHandlerCanRetryOrAbort) {
    // The post-decrement lets exactly `failures` calls throw: starting at 1, the first call throws
    // and the second passes.
    struct Failing : MemoryDataSet {
        int failures = 1;
        void internalPost(bool, std::vector<QVariant> &, const std::vector<QVariant> *) override {
            if (failures-- > 0)
                throw DataError("fallo");
        }
    } f;
    f.addField("A", FieldType::Integer);
    f.open();
    int calls = 0;
    // Setting Retry makes post call internalPost again, which now succeeds, so the handler runs
    // once.
    f.OnPostError = [&](DataSet &, const std::exception &, DataAction &a) {
        ++calls;
        a = DataAction::Retry;
    };
    f.append();
    f.post();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.state(), DataSetState::Browse);
    f.failures = 1;
    f.OnPostError = nullptr;
    f.append();
    // Without a handler the error reaches the caller, and the dataset stays in Insert with its row
    // unposted.
    EXPECT_THROW(f.post(), DataError);
    EXPECT_EQ(f.state(), DataSetState::Insert);
}

TEST_F(MemoryTest, FieldsByNameAndConversions) {
    fill();
    EXPECT_EQ(&ds.fieldByName("precio"), ds.findField("PRECIO"));
    try {
        ds.fieldByName("NOEXISTE");
        FAIL();
    } catch (const DataError &e) {
        // The message is prefixed with the dataset name and quotes the name asked for.
        EXPECT_EQ(e.message(), "mTest: Field 'NOEXISTE' not found");
    }
    ds.edit();
    // setText accepts the locale's comma and also a dot as the decimal separator.
    ds.fieldByName("PRECIO").setText("1,25");
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECIO").asFloat(), 1.25);
    ds.fieldByName("PRECIO").setText("3.5");
    EXPECT_DOUBLE_EQ(ds.fieldByName("PRECIO").asFloat(), 3.5);
    // Empty text makes an integer field null; non-numeric text is refused.
    ds.fieldByName("ID").setText("");
    EXPECT_TRUE(ds.fieldByName("ID").isNull());
    EXPECT_THROW(ds.fieldByName("ID").setText("x1"), DataError);
    ds.cancel();
    // After cancel the value is 1.5 again, shown with the Spanish decimal comma.
    EXPECT_EQ(ds.fieldByName("PRECIO").asString(), "1,5");
    ds.fieldByName("PRECIO").setDisplayFormat("#,##0.00");
    // The display format applies only to displayText; text() stays unformatted. OnGetText receives
    // the text already built and a flag telling the two apart.
    EXPECT_EQ(ds.fieldByName("PRECIO").displayText(), "1,50");
    ds.fieldByName("PRECIO").OnGetText = [](Field &, QString &t, bool display) {
        t = (display ? "D:" : "E:") + t;
    };
    EXPECT_EQ(ds.fieldByName("PRECIO").displayText(), "D:1,50");
    EXPECT_EQ(ds.fieldByName("PRECIO").text(), "E:1,5");
    // Names are separated by ';' and the values come back as a list in that order; integers come
    // back as qlonglong.
    EXPECT_EQ(ds.fieldValues("ID;NOMBRE").toList(), QVariantList({qlonglong(1), QString("Alfa")}));
}

// Locate with no options matches the whole value and its case. PartialKey matches a prefix. A
// failed locate leaves the cursor where it was, which is ID 1 after first().
TEST_F(MemoryTest, LocateLookupAndBookmarks) {
    fill();
    struct Case {
        QString value;
        LocateOptions options;
        int expectedId; // 0: not found
    } cases[] = {{"Gamma", 0, 3},
                 {"gamma", 0, 0},
                 {"gamma", int(LocateOption::CaseInsensitive), 3},
                 {"Gam", 0, 0},
                 {"Gam", int(LocateOption::PartialKey), 3},
                 {"BE", int(LocateOption::PartialKey) | int(LocateOption::CaseInsensitive), 2}};
    for (const auto &c : cases) {
        ds.first();
        const bool found = ds.locate("NOMBRE", c.value, c.options);
        EXPECT_EQ(found, c.expectedId != 0) << c.value.toStdString();
        EXPECT_EQ(ds.fieldByName("ID").asInteger(), found ? c.expectedId : 1) << c.value.toStdString();
    }
    // Several key fields take a list of values, matched position by position.
    EXPECT_TRUE(ds.locate("ID;NOMBRE", QVariantList({2, "beta"})));
    ds.first();
    EXPECT_EQ(ds.lookup("ID", 3, "NOMBRE").toString(), "Gamma");
    // Lookup searches without moving the cursor and gives a null QVariant when no row matches.
    EXPECT_EQ(ds.recNo(), 1); // lookup does not move
    EXPECT_TRUE(ds.lookup("ID", 99, "NOMBRE").isNull());
    ds.setRecNo(3);
    // The bookmark follows the row, not its position: after an insert ahead of it, row 3 has moved
    // to recNo 4, yet gotoBookmark still lands on ID 3.
    Bookmark b = ds.bookmark();
    ds.first();
    ds.insert(); // a row before the bookmarked one
    ds.fieldByName("ID").setValue(0);
    ds.post();
    ds.gotoBookmark(b);
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 3);
    ds.remove();
    EXPECT_FALSE(ds.bookmarkValid(b));
    EXPECT_THROW(ds.gotoBookmark(b), DataError);
}

TEST_F(MemoryTest, FilterHidesRowsAndComesBack) {
    fill();
    // Only PRECIO above 2 passes, leaving IDs 2 and 3, and the cursor moves to ID 2.
    ds.OnFilterRecord = [](DataSet &d, bool &accept) { accept = d.fieldByName("PRECIO").asFloat() > 2; };
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 2);
    // The appended row with PRECIO 50 passes the filter and stays visible.
    ds.append();
    ds.fieldByName("ID").setValue(4);
    ds.fieldByName("PRECIO").setValue(50.0);
    ds.post();
    ds.first();
    ds.remove(); // removes ID 2 from both lists
    ds.setFiltered(false);
    QList<int> ids;
    for (ds.first(); !ds.eof(); ds.next())
        ids << ds.fieldByName("ID").asInteger();
    // Unfiltering shows every stored row, and ID 2 stays gone, so the delete in the filtered view
    // reached the full data.
    EXPECT_EQ(ids, QList<int>({1, 3, 4}));
}

TEST_F(MemoryTest, CalculatedAndLookupFields) {
    MemoryDataSet nombres;
    nombres.addField("CLAVE", FieldType::Integer);
    nombres.addField("TEXTO", FieldType::String, 10);
    nombres.open();
    nombres.append();
    nombres.fieldByName("CLAVE").setValue(2);
    nombres.fieldByName("TEXTO").setValue("dos");
    nombres.post();

    MemoryDataSet m;
    m.addField("ID", FieldType::Integer);
    m.addField("DOBLE", FieldType::Integer, 0, FieldKind::Calculated);
    // Each row's ID is matched against CLAVE in the other dataset, and that row's TEXTO is shown;
    // ID 2 gives "dos".
    m.addLookupField("NOMBRE", FieldType::String, 10, &nombres, "ID", "CLAVE", "TEXTO");
    m.OnCalcFields = [](DataSet &d) { d.fieldByName("DOBLE").setValue(d.fieldByName("ID").asInteger() * 2); };
    m.open();
    m.append();
    m.fieldByName("ID").setValue(2);
    EXPECT_EQ(m.fieldByName("DOBLE").asInteger(), 4); // recalculated while editing
    m.post();
    EXPECT_EQ(m.fieldByName("NOMBRE").asString(), "dos");
    m.edit();
    EXPECT_THROW(m.fieldByName("NOMBRE").setValue("x"), DataError); // a lookup holds no value of its own
    m.cancel();
}

// Disabling nests: each disable needs its own enable. While any disable is pending, moves emit no
// scrolled signal.
TEST_F(MemoryTest, DisableControlsSilencesUntilTheLastEnable) {
    fill();
    QSignalSpy scrolls(&ds, &DataSet::scrolled);
    QSignalSpy changes(&ds, &DataSet::dataSetChanged);
    ds.disableControls();
    ds.disableControls();
    ds.next();
    ds.enableControls();
    EXPECT_EQ(scrolls.count(), 0);
    ds.enableControls();
    // The last enable emits one dataSetChanged and one scrolled, which is why the later next()
    // brings scrolled to 2.
    EXPECT_EQ(changes.count(), 1);
    ds.next();
    EXPECT_EQ(scrolls.count(), 2); // the final enable and the move
}

TEST_F(MemoryTest, CopyStructureAndLoad) {
    fill();
    ds.fieldByName("NOMBRE").setDisplayLabel("Nombre");
    MemoryDataSet copia;
    // The copy takes field definitions, including display labels, but no rows.
    copia.copyStructure(ds);
    EXPECT_EQ(copia.fieldNames(), ds.fieldNames());
    EXPECT_EQ(copia.fieldByName("NOMBRE").displayLabel(), "Nombre");
    copia.open();
    // The target must be open before rows can be loaded into it.
    copia.loadFromDataSet(ds);
    EXPECT_EQ(copia.recordCount(), 3);
    copia.last();
    EXPECT_EQ(copia.fieldByName("NOMBRE").asString(), "Gamma");
    copia.close();
    copia.open();
    EXPECT_TRUE(copia.isEmpty()); // closing empties it
}

} // namespace
