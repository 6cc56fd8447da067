/*
 * Checks the modal dialog helpers of the ui layer. A ModalAnswerer, while alive, becomes the
 * current answerer and is called for each modal dialog with a ModalRequest holding its caption,
 * text and visible button captions. execModal and showMessage return what the answer did to the
 * dialog, and with no answerer a headless execModal returns Rejected at once. Answerers nest, and
 * destroying the inner one restores the outer. The tests also cover the Spanish translations of
 * the standard buttons and line-break normalisation.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalAnswerer.h"
#include "platform/ui/Translations.h"
#include "tests/platform/ui/TestApplication.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

namespace {

// A small dialog with a label and two buttons.
class TwoButtonDialog : public QDialog {
public:
    // The hidden button lets the tests check that invisible buttons are left out of the request
    // and cannot be clicked. The "&" marks let them check that mnemonics are ignored when matching
    // captions.
    TwoButtonDialog() {
        setWindowTitle(QStringLiteral("Título"));
        auto *label = new QLabel(QStringLiteral("¿Seguir?"), this);
        label->move(10, 10);
        auto *ok = new QPushButton(QStringLiteral("&Aceptar"), this);
        ok->move(10, 50);
        auto *cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
        cancel->move(120, 50);
        auto *hidden = new QPushButton(QStringLiteral("Oculto"), this);
        hidden->hide();
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
};

TEST(ExecModal, EachWayOfClosingGivesItsResult) {
    struct Case {
        const char *name;
        std::function<void(QDialog &)> close;
        int expected;
    };
    // Each case closes the dialog a different way: Accept gives Accepted; Cancel, Escape and the
    // close box give Rejected. "left open" also gives Rejected and still leaves the dialog hidden,
    // so execModal closes a dialog the answer did not close. clickButton matches "Aceptar" and
    // "&Cancelar" alike.
    const Case cases[] = {
        {"Aceptar", [](QDialog &d) { EXPECT_TRUE(ui::clickButton(d, QStringLiteral("Aceptar"))); },
         QDialog::Accepted},
        {"Cancelar", [](QDialog &d) { EXPECT_TRUE(ui::clickButton(d, QStringLiteral("&Cancelar"))); },
         QDialog::Rejected},
        {"Esc", [](QDialog &d) { ui::pressKey(d, Qt::Key_Escape); }, QDialog::Rejected},
        {"close box", [](QDialog &d) { ui::closeWindow(d); }, QDialog::Rejected},
        {"left open", [](QDialog &) {}, QDialog::Rejected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh answerer per case keeps count() at 1 for the one dialog run under it.
        ui::ModalAnswerer answerer([&](QDialog &d, const ui::ModalRequest &) { c.close(d); });
        TwoButtonDialog dialog;
        EXPECT_EQ(ui::execModal(dialog), c.expected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(answerer.count(), 1);
    }
}

TEST(ExecModal, AnswererSeesCaptionTextAndVisibleButtons) {
    ui::ModalAnswerer answerer([](QDialog &d, const ui::ModalRequest &) { ui::closeWindow(d); });
    TwoButtonDialog dialog;
    ui::execModal(dialog);
    ASSERT_EQ(answerer.count(), 1);
    const ui::ModalRequest &r = answerer.requests().front();
    EXPECT_EQ(r.caption, QStringLiteral("Título"));
    EXPECT_EQ(r.text, QStringLiteral("¿Seguir?"));
    // Button captions are listed without their "&" marks, in creation order, and without the
    // hidden button.
    EXPECT_EQ(r.buttons, (QStringList{QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}));
    EXPECT_FALSE(ui::clickButton(dialog, QStringLiteral("Oculto")));
}

// An exception thrown by the answer is raised from execModal only after the dialog is hidden. The
// same answerer then works normally once setAnswer replaces its callback.
TEST(ExecModal, AnswerersFailureReachesTheCallerAfterTheDialogClosed) {
    ui::ModalAnswerer answerer(
        [](QDialog &, const ui::ModalRequest &) { throw std::runtime_error("no se pudo"); });
    TwoButtonDialog dialog;
    EXPECT_THROW(ui::execModal(dialog), std::runtime_error);
    EXPECT_FALSE(dialog.isVisible());
    // The failure belongs to that dialog only.
    answerer.setAnswer(
        [](QDialog &d, const ui::ModalRequest &) { ui::clickButton(d, QStringLiteral("Aceptar")); });
    TwoButtonDialog second;
    EXPECT_EQ(ui::execModal(second), QDialog::Accepted);
}

TEST(ExecModal, HeadlessWithoutAnswererRefusesInsteadOfBlocking) {
    // Every answerer from earlier tests has been destroyed, so none is current. The call must then
    // return Rejected at once instead of waiting for a user.
    ASSERT_EQ(ui::ModalAnswerer::current(), nullptr);
    TwoButtonDialog dialog;
    EXPECT_EQ(ui::execModal(dialog), QDialog::Rejected);
}

// A plain QDialog::exec, not run through execModal, still reaches the current answerer.
TEST(ModalAnswerer, FindsModalDialogsNotRunThroughTheSeam) {
    ui::ModalAnswerer answerer(
        [](QDialog &d, const ui::ModalRequest &) { ui::clickButton(d, QStringLiteral("Aceptar")); });
    TwoButtonDialog dialog;
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(answerer.count(), 1);
}

// While `inner` lives it is current and answers the first dialog. Afterwards `outer` is current
// again, and its count of 1 shows it saw only the second dialog.
TEST(ModalAnswerer, NestsAndRestoresThePreviousOne) {
    ui::ModalAnswerer outer([](QDialog &d, const ui::ModalRequest &) { ui::closeWindow(d); });
    {
        ui::ModalAnswerer inner(
            [](QDialog &d, const ui::ModalRequest &) { ui::clickButton(d, QStringLiteral("Aceptar")); });
        EXPECT_EQ(ui::ModalAnswerer::current(), &inner);
        TwoButtonDialog dialog;
        EXPECT_EQ(ui::execModal(dialog), QDialog::Accepted);
    }
    EXPECT_EQ(ui::ModalAnswerer::current(), &outer);
    TwoButtonDialog dialog;
    EXPECT_EQ(ui::execModal(dialog), QDialog::Rejected);
    EXPECT_EQ(outer.count(), 1);
}

TEST(ShowMessage, ReturnsTheButtonThatClosedIt) {
    // The "\r\n" passed to showMessage reaches the answerer as "\n". Escape on a Yes/No box
    // returns No, and Return returns the Yes given as the default button.
    ui::ModalAnswerer answerer([](QDialog &d, const ui::ModalRequest &r) {
        EXPECT_EQ(r.caption, QStringLiteral("Pregunta"));
        EXPECT_EQ(r.text, QStringLiteral("línea 1\nlínea 2"));
        ui::pressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::showMessage(QStringLiteral("Pregunta"), QStringLiteral("línea 1\r\nlínea 2"),
                              QMessageBox::Question, QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    answerer.setAnswer([](QDialog &d, const ui::ModalRequest &) { ui::pressKey(d, Qt::Key_Return); });
    EXPECT_EQ(ui::showMessage(QStringLiteral("Pregunta"), QStringLiteral("x"), QMessageBox::Question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
              QMessageBox::Yes);
}

TEST(Translations, StandardButtonsReadInSpanish) {
    // Installs translations on the whole application, so Spanish captions remain for later tests
    // in the same run.
    ASSERT_TRUE(ui::installSpanishTranslations(*qApp));
    QStringList seen;
    ui::ModalAnswerer answerer([&](QDialog &d, const ui::ModalRequest &r) {
        seen = r.buttons;
        ui::closeWindow(d);
    });
    ui::showMessage(QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_TRUE(seen.contains(QStringLiteral("Sí"))) << seen.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("No")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Cancelar")));
}

// "\r\n", a lone "\r" and "\n" each become a single "\n"; a "\r\n" pair does not turn into two
// breaks.
TEST(NormalizeLineBreaks, AllWindowsFormsBecomeNewLines) {
    EXPECT_EQ(ui::normalizeLineBreaks(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
}

} // namespace
