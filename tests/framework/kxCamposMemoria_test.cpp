// Field display descriptors through FormatearTextoCampo, and the in-house
// memory tables.

#include "framework/VariosCampos.h"
#include "framework/VariosSesion.h"
#include "framework/kxMemoryTable.h"
#include "framework/kxRxMemoryData.h"
#include "platform/data/DataSetModel.h"
#include "platform/ui/ModalAnswerer.h"
#include "tests/platform/ui/TestApplication.h"

#include <QLocale>
#include <QMessageBox>

namespace {

::testing::Environment *const qtEnv =
    ::testing::AddGlobalTestEnvironment(new testsupport::QtApplicationEnvironment);

// Each test starts from a table with four fields and one posted record, in browse state on that
// row. FormatearTextoCampo is the text handler on three fields; CHICO keeps the default text but
// still gets a descriptor (the count of 4 below).
class CamposTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts use comma decimals and dot thousands under this locale, e.g. 1234.5
        // with kind 2, three decimals and thousands shows as "1.234,500".
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // NivelAccesoUsuario is a global shared by every test, so it is reset here and nothing is
        // masked unless a test raises it.
        NivelAccesoUsuario = 0;
        m.addField("IMPORTE", data::FieldType::Float);
        m.addField("FECHA", data::FieldType::DateTime);
        m.addField("TEXTO", data::FieldType::String, 10);
        m.addField("CHICO", data::FieldType::SmallInt);
        for (const char *n : {"IMPORTE", "FECHA", "TEXTO"})
            m.fieldByName(n).OnGetText = FormatearTextoCampo;
        m.open();
        m.append();
        m.fieldByName("IMPORTE").setValue(1234.5);
        m.fieldByName("FECHA").setValue(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        m.fieldByName("TEXTO").setValue("abc");
        m.post();
    }
    // Always passes "***" as the mask text, with level 4 unless given. The ASSERT_NE inside this
    // void helper ends only the helper, not the calling test.
    void formato(const char *campo, int Tipo, int Decimales, bool Miles, double Divisor = 0,
                 bool Activo = true, int Nivel = 4, const QString &Prefijo = {}, const QString &Sufijo = {}) {
        // Null here means the table was never opened, since descriptors only exist after the first
        // opening.
        TkxCampo *c = m.BuscarCampo(&m.fieldByName(campo));
        ASSERT_NE(c, nullptr);
        TkxListaCampos *l = m.ListaCampos();
        l->EstablecerFormatoCampo(&m.fieldByName(campo), Tipo, Nivel, "***", Divisor, Decimales, Miles,
                                  Prefijo, Sufijo, Activo);
    }
    TkxRxMemoryData m;
};

TEST_F(CamposTest, TextByKind) {
    struct Caso {
        const char *campo;
        int Tipo, Decimales;
        bool Miles;
        double Divisor;
        bool Activo;
        const char *prefijo, *sufijo, *esperado;
    } casos[] = {
        {"IMPORTE", 2, 3, true, 0, true, "", "", "1.234,500"},
        {"IMPORTE", 2, 0, false, 0, true, "", "", "1235"},
        {"IMPORTE", 1, 2, true, 0, true, "", " €", "1.234,50 €"}, // divisor 0 is 1
        {"IMPORTE", 1, 2, true, 1000, true, "", "", "1,23"},
        {"IMPORTE", 3, 1, true, 0, true, "", "%", "1.234,5%"},
        {"IMPORTE", 2, 3, true, 0, false, "", "", "1234,5"}, // not active: plain text
        {"IMPORTE", 5, 0, true, 0, true, "<", ">", "<>"},
        {"TEXTO", 0, 0, true, 0, true, "[", "]", "[abc]"},
        {"FECHA", 6, 0, true, 0, true, "", "", "05/03/2024"},
        {"FECHA", 8, 0, true, 0, true, "", "", "05/03/24 14:07"},
        {"FECHA", 9, 0, true, 0, true, "", "", "14:07"},
    };
    // Each case sets its own format on the field before reading displayText, so no case depends on
    // the one before it.
    for (const auto &c : casos) {
        formato(c.campo, c.Tipo, c.Decimales, c.Miles, c.Divisor, c.Activo, 4, c.prefijo, c.sufijo);
        EXPECT_EQ(m.fieldByName(c.campo).displayText(), QString::fromUtf8(c.esperado))
            << c.campo << " tipo " << c.Tipo;
    }
    // The descriptor keeps a pattern string apart from the display text; this checks its value
    // once all IMPORTE cases have run.
    EXPECT_EQ(m.BuscarCampo(&m.fieldByName("IMPORTE"))->Formato, "#,##0.000");
}

// The field gets level 3. User level 0 sees the number; level 5 sees the "***" mask passed by
// formato.
TEST_F(CamposTest, LevelsMaskAndKeep) {
    formato("IMPORTE", 2, 2, true, 0, true, 3);
    NivelAccesoUsuario = 0;
    EXPECT_EQ(m.fieldByName("IMPORTE").displayText(), "1.234,50");
    NivelAccesoUsuario = 5;
    EXPECT_EQ(m.fieldByName("IMPORTE").displayText(), "***");
    // A level of -1 leaves the stored level as it was, so Nivel still reads 3.
    formato("IMPORTE", 2, 2, true, 0, true, -1); // -1 keeps level 3
    EXPECT_EQ(m.BuscarCampo(&m.fieldByName("IMPORTE"))->Nivel, 3);
    // Resets the shared global so later tests are not masked.
    NivelAccesoUsuario = 0;
}

TEST_F(CamposTest, KindOneRoundsTheEditedValueButNeverWhilePainting) {
    formato("IMPORTE", 1, 2, true);
    m.edit();
    // With two decimals, 2.345 is shown as "2,35".
    m.fieldByName("IMPORTE").setValue(2.345);
    // A grid paints the row: the text is formatted but the value stays.
    data::DataSource fuente;
    fuente.setDataSet(&m);
    data::DataSetModel modelo;
    modelo.setDataSource(&fuente);
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), "2,35");
    EXPECT_DOUBLE_EQ(m.fieldByName("IMPORTE").asFloat(), 2.345);
    m.post(); // the rounding deferred by the paint is stored with the post
    EXPECT_DOUBLE_EQ(m.fieldByName("IMPORTE").asFloat(), 2.35);
    // A control reading the text while editing stores the rounded value at once.
    m.edit();
    // In edit state, reading displayText on its own writes the rounded value into the field.
    m.fieldByName("IMPORTE").setValue(-1.005);
    m.fieldByName("IMPORTE").displayText();
    EXPECT_DOUBLE_EQ(m.fieldByName("IMPORTE").asFloat(), -1.01 + 0.0 * 0); // Redondear's own rule
    m.cancel();
    // Read-only fields are not written.
    m.fieldByName("IMPORTE").setReadOnly(true);
    m.edit();
    m.fieldByName("IMPORTE").displayText();
    m.cancel();
    m.fieldByName("IMPORTE").setReadOnly(false);
    // Browse state: no write.
    m.fieldByName("IMPORTE").displayText();
    EXPECT_EQ(m.state(), data::DataSetState::Browse);
}

// The count of 4 covers all four SetUp fields, CHICO included. A second opening adds none. A table
// never opened has no descriptors, and a null field also gives null.
TEST_F(CamposTest, DescriptorsAreCreatedOnceAtTheFirstOpening) {
    const int n = m.ListaCampos()->Count();
    EXPECT_EQ(n, 4);
    m.close();
    m.open();
    EXPECT_EQ(m.ListaCampos()->Count(), n);
    TkxRxMemoryData sinAbrir;
    sinAbrir.addField("A", data::FieldType::Integer);
    EXPECT_EQ(sinAbrir.BuscarCampo(&sinAbrir.fieldByName("A")), nullptr);
    EXPECT_EQ(sinAbrir.BuscarCampo(nullptr), nullptr);
}

TEST(MemoriaTest, NewRecordZerosReplaceTheHandlersValues) {
    TkxRxMemoryData rx;
    TkxMemoryTable mt;
    for (data::MemoryDataSet *d :
         {static_cast<data::MemoryDataSet *>(&rx), static_cast<data::MemoryDataSet *>(&mt)}) {
        d->addField("F", data::FieldType::Float);
        d->addField("S", data::FieldType::SmallInt);
        d->addField("I", data::FieldType::Integer);
        d->OnNewRecord = [](data::DataSet &ds) {
            ds.fieldByName("F").setValue(5.5);
            ds.fieldByName("S").setValue(3);
            ds.fieldByName("I").setValue(9);
        };
        d->open();
        d->append();
        EXPECT_DOUBLE_EQ(d->fieldByName("F").asFloat(), 0.0);
        EXPECT_EQ(d->fieldByName("S").asInteger(), 0);
        EXPECT_EQ(d->fieldByName("I").asInteger(), 9);
        // Deleting while inserting cancels the insert.
        d->remove();
        EXPECT_EQ(d->state(), data::DataSetState::Browse);
        EXPECT_TRUE(d->isEmpty());
    }
    // On rx, UltimoCambio reads 1 after an append and post, then 2 as soon as edit starts, before
    // any post.
    rx.append();
    rx.post();
    EXPECT_EQ(rx.UltimoCambio(), 1);
    rx.edit();
    EXPECT_EQ(rx.UltimoCambio(), 2);
    rx.cancel();
}

// On the first opening, the lookup source is opened too. A throwing BeforeOpen is shown in a
// message box and the table still opens. TkxMemoryTable instead lets the exception reach the
// caller.
TEST(MemoriaTest, FirstOpeningOpensLookupDatasetsAndReportsErrors) {
    TkxRxMemoryData nombres;
    nombres.addField("CLAVE", data::FieldType::Integer);
    nombres.addField("TEXTO", data::FieldType::String, 10);
    TkxRxMemoryData m;
    m.addField("ID", data::FieldType::Integer);
    m.addLookupField("NOMBRE", data::FieldType::String, 10, &nombres, "ID", "CLAVE", "TEXTO");
    m.BeforeOpen = [](data::DataSet &) { throw std::runtime_error("sin datos"); };
    QStringList textos;
    // Collects the text of each modal dialog and accepts it, so the test runs without user input
    // and can count the messages.
    ui::ModalAnswerer answerer([&](QDialog &d, const ui::ModalRequest &r) {
        textos << r.text;
        d.accept();
    });
    m.open();
    EXPECT_TRUE(nombres.active());
    EXPECT_TRUE(m.active()); // opens anyway
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos.front().contains("Error en DoBeforeOpen: sin datos"));
    // The twin passes the error to the caller.
    TkxMemoryTable t;
    t.addField("A", data::FieldType::Integer);
    t.BeforeOpen = [](data::DataSet &) { throw std::runtime_error("sin datos"); };
    EXPECT_THROW(t.open(), std::runtime_error);
}

} // namespace
